/*
 * Walks the hierarchy recursively, testing a child before its own subtree and that subtree before
 * the next sibling; the starting transform itself is not tested.
 */
#include "platform/ik/find_descendant.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace platform {

Transform* FindDescendant(const Transform& aRoot, std::string_view aName) {
    for (int i = 0; i < aRoot.childCount(); ++i) {
        Transform* child = aRoot.GetChild(i);
        if (child->gameObject()->name() == aName) return child;
        if (Transform* found = FindDescendant(*child, aName)) return found;
    }
    return nullptr;
}

}  // namespace platform
