/*
 * Splits path text into names, a search flag and a component index, and builds such text from live
 * objects. ComponentPath and SelectComponent walk the components in the same order with the same
 * IsA test, so for a given component type the index written by one is the index the other expects.
 */
#include "platform/core/object_path.h"

#include "platform/core/game_object.h"

namespace platform {

bool ObjectPath::Parse(std::string_view aText, ObjectPath& aOut, std::string& aError) {
    // Clears names left from an earlier parse, since the loop below only appends.
    aOut = ObjectPath{};
    if (!IsObjectPath(aText)) {
        aError = "'" + std::string(aText) + "' is not an object path (those start with '/')";
        return false;
    }
    std::string_view rest = aText.substr(1);
    if (!rest.empty() && rest.front() == '/') {
        aOut.search = true;
        rest.remove_prefix(1);
        if (rest.empty()) {
            aError = "'//' needs the name of the object to search for";
            return false;
        }
    }
    if (rest.empty()) return true;  // "/": the top
    // A trailing "#n" picks the n-th component of the wanted type.
    size_t hash = rest.rfind('#');
    // The '#' counts only in the last segment; in "/A#1/B" it stays part of the name.
    if (hash != std::string_view::npos && rest.find('/', hash) == std::string_view::npos) {
        std::string_view digits = rest.substr(hash + 1);
        // Four digits at most keep n within 9999. With anything else after it, as in "/Pad#x", the
        // '#' stays in the name.
        bool numeric = !digits.empty() && digits.size() <= 4;
        for (char c : digits)
            numeric = numeric && c >= '0' && c <= '9';
        if (numeric) {
            int n = 0;
            for (char c : digits)
                n = n * 10 + (c - '0');
            aOut.componentIndex = n;
            rest = rest.substr(0, hash);
        }
    }
    if (rest.empty()) {
        if (!aOut.search) return true;  // "/#1": a component of the top
        aError = "'" + std::string(aText) + "' needs the name of the object to search for";
        return false;
    }
    size_t start = 0;
    // For "Stage/Pads" the slash at 5 gives "Stage", then start 6 gives "Pads" and the loop
    // breaks. The <= lets a trailing slash yield one last empty name, which is rejected.
    while (start <= rest.size()) {
        size_t slash = rest.find('/', start);
        std::string_view name =
            rest.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (name.empty()) {
            aError = "'" + std::string(aText) + "' has an empty name in it";
            return false;
        }
        aOut.names.push_back(name);
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

std::string PathFromSceneRoot(const GameObject& aObject) {
    std::vector<const GameObject*> chain;
    for (const Transform* t = aObject.transform(); t; t = t->parent())
        chain.push_back(t->gameObject());
    std::string out;
    // The chain runs from the object up to its root, so it is read backwards.
    for (size_t i = chain.size(); i-- > 0;)
        out += "/" + chain[i]->name();
    return out;
}

std::string ComponentPath(const Object& aTarget, const TypeInfo& aType) {
    if (aTarget.GetType().IsA(GameObject::StaticType())) {
        return PathFromSceneRoot(static_cast<const GameObject&>(aTarget));
    }
    const auto& c = static_cast<const Component&>(aTarget);
    if (!c.gameObject()) return {};
    std::string out = PathFromSceneRoot(*c.gameObject());
    int index = 0;
    for (int i = 0; i < c.gameObject()->ComponentCount(); ++i) {
        Component* other = c.gameObject()->GetComponentAt(i);
        // Only matching components before this one are counted: with two of them the suffix is
        // "#2", with none it is left out.
        if (other == &c) break;
        if (other->GetType().IsA(aType)) ++index;
    }
    if (index > 0) out += "#" + std::to_string(index);
    return out;
}

Object* SelectComponent(GameObject& aObject, const TypeInfo& aType, int aIndex) {
    // The object itself answers for its own type and base types, and there is just one of it, so
    // only index 0 works.
    if (GameObject::StaticType().IsA(aType)) return aIndex == 0 ? &aObject : nullptr;
    int seen = 0;
    for (int i = 0; i < aObject.ComponentCount(); ++i) {
        Component* c = aObject.GetComponentAt(i);
        // seen goes up only on a type match, because && skips the increment otherwise.
        if (c->GetType().IsA(aType) && seen++ == aIndex) return c;
    }
    return nullptr;
}

}  // namespace platform
