#pragma once
// Paths that name a scene object (and optionally one of its components) in authored data:
//
//   "/"                 the top: the root of a prefab, or (in a scene) nothing
//   "/Stage/Pads/Pad1"  a path of names from the top
//   "//Pad1"            the first object of that name anywhere (depth-first), "//Pad1/Ring" below it
//   "/Stage/Pad1#1"     the second component (counting from 0) of the wanted type on that object
//
// Everything that is not such a path (no leading '/') is a resource path naming an asset.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class GameObject;
class Object;
class TypeInfo;

struct ObjectPath {
    bool search = false;                  // "//Name...": the first segment is searched for
    std::vector<std::string_view> names;  // views into the parsed text
    int componentIndex = 0;

    // Parses aText (which must outlive the result); on failure returns false and says why.
    static bool Parse(std::string_view aText, ObjectPath& aOut, std::string& aError);
    // True for texts that are object paths rather than resource paths.
    static bool IsObjectPath(std::string_view aText) { return !aText.empty() && aText.front() == '/'; }
};

// The path of an object from its scene root ("/Stage/Pad1"), and of a component on it with the "#n"
// suffix when it is not the first component of aType there.
std::string PathFromSceneRoot(const GameObject& aObject);
std::string ComponentPath(const Object& aTarget, const TypeInfo& aType);

// The component of aType (or the object itself for GameObject and Object) selected by aIndex, or null.
Object* SelectComponent(GameObject& aObject, const TypeInfo& aType, int aIndex);

}  // namespace platform
