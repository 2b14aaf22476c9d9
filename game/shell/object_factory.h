#pragma once
// ObjectFactory: a view (or any prefab) instantiated by resource path, with the component the caller
// wants from it.
//
//   auto* view = ObjectFactory::Create<TransitionView>("UI/TransitionView/TransitionView", root);

#include <string_view>

#include "platform/core/game_object.h"

namespace quarrow {

class ObjectFactory {
public:
    // Instantiates the prefab at aPath (under aParent with its authored local placement, or at the scene
    // root) and returns the first T on the new object, else on its active children depth-first. A path
    // that gives no object is asserted (naming the path) and gives null; so does an object without T.
    template <class T>
    static T* Create(std::string_view aPath, platform::Transform* aParent = nullptr) {
        platform::GameObject* go = Instantiate(aPath, aParent);
        return go ? go->GetComponentInChildren<T>() : nullptr;
    }

    // The object itself (null, asserted, when nothing could be made).
    static platform::GameObject* Instantiate(std::string_view aPath, platform::Transform* aParent = nullptr);
};

}  // namespace quarrow
