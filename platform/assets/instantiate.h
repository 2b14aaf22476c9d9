#pragma once
// Instantiate: a deep copy of a prefab, of a prefab named by resource path, of a template, or of an
// object already in the scene.
//
// The copy is built completely, every field set and every reference that pointed inside the original
// pointed at the copy, before any of its components hears Awake or OnEnable; then its root takes the
// original's active state. With a parent the copy keeps its authored local position, rotation and scale
// under it; without one it goes to the active scene. aName (when not empty) renames the copy's root;
// otherwise it is named like the original.
//
// Copying a scene object copies what reflection sees: name, tag, layer, active flag, local placement,
// the components (with their enabled flags and declared fields) and the children. References to objects
// outside the copied tree keep pointing where they pointed.

#include <string_view>

namespace platform {

class GameObject;
class Prefab;
class Template;
class Transform;

GameObject* Instantiate(const Prefab& aPrefab, Transform* aParent = nullptr, std::string_view aName = {});
// Loads the prefab (once) by resource path; null with an error when it cannot be loaded.
GameObject* Instantiate(std::string_view aPath, Transform* aParent = nullptr, std::string_view aName = {});
GameObject* Instantiate(const Template& aTemplate, Transform* aParent = nullptr, std::string_view aName = {});
GameObject* Instantiate(const GameObject& aOriginal, Transform* aParent = nullptr,
                        std::string_view aName = {});

}  // namespace platform
