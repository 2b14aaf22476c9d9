#pragma once
// GameObject: a named node of a scene with a transform and an ordered list of components.
//
// Objects are created through GameObject::Create (or World::CreateObject) and destroyed with
// platform::Destroy, which takes effect at the end of the frame. Hold them across frames as Ref<>.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/transform.h"

namespace platform {

class Scene;

class GameObject final : public Object {
    QUARROW_TYPE(GameObject, Object)
public:
    // A new active object in the active scene, or under aParent (in its scene).
    static GameObject* Create(std::string_view aName, Transform* aParent = nullptr);

    ~GameObject() override;

    const std::string& name() const { return _name; }
    void SetName(std::string_view aName) { _name = aName; }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string_view aTag) { _tag = aTag; }
    bool CompareTag(std::string_view aTag) const { return _tag == aTag; }
    // Physics/render layer, 0..31.
    int layer() const { return _layer; }
    void SetLayer(int aLayer);
    // Bumped whenever any object's layer changes, so that whoever caches what layers decide (the
    // physics world's pair filter) knows when to look again.
    static uint32_t layerChangeCount();

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool aActive);

    Transform* transform() const { return _transform; }
    Scene* scene() const { return _scene; }

    // Components, in the order they were added; the transform is always first.
    int ComponentCount() const { return static_cast<int>(_components.size()); }
    Component* GetComponentAt(int aIndex) const { return _components[static_cast<size_t>(aIndex)].get(); }

    // Adds a new component of that type. Transforms cannot be added (every object has exactly one).
    template <class T>
    T* AddComponent() {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        static_assert(!std::is_same_v<T, Transform>, "every object already has its one Transform");
        auto* c = new T();
        return static_cast<T*>(Attach(std::unique_ptr<Component>(c)));
    }
    // Adds a component created by its type's factory; null (and nothing added) for abstract types.
    Component* AddComponent(const TypeInfo& aType);

    // The first component that is a T (a derived type counts), or null. T may also be an interface
    // that components implement.
    template <class T>
    T* GetComponent() const;
    Component* GetComponent(const TypeInfo& aType) const;
    // Appends every component that is a T.
    template <class T>
    void GetComponents(std::vector<T*>& aOut) const;
    // This object first, then its descendants depth-first in child order. Inactive objects are skipped
    // unless aIncludeInactive.
    template <class T>
    T* GetComponentInChildren(bool aIncludeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& aOut, bool aIncludeInactive = false) const;
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const;

private:
    friend class World;
    friend class Transform;
    friend class Component;

    GameObject(std::string_view aName, Scene* aScene);
    Component* Attach(std::unique_ptr<Component> aComponent);
    void UpdateActiveInHierarchy(bool aParentActive);
    void RemoveComponentNow(Component* aComponent);
    template <class F>
    bool WalkChildren(bool aIncludeInactive, F&& aVisit) const;

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    Scene* _scene = nullptr;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
};

namespace detail {
template <class T>
T* CastComponent(Component* aComponent) {
    if constexpr (Described<T>) {
        return aComponent->GetType().IsA(T::StaticType()) ? static_cast<T*>(aComponent) : nullptr;
    } else {
        return dynamic_cast<T*>(aComponent);
    }
}
}  // namespace detail

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : _components) {
        if (T* t = detail::CastComponent<T>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& aOut) const {
    for (const auto& c : _components) {
        if (T* t = detail::CastComponent<T>(c.get())) aOut.push_back(t);
    }
}

template <class F>
bool GameObject::WalkChildren(bool aIncludeInactive, F&& aVisit) const {
    if (!aIncludeInactive && !_activeInHierarchy) return false;
    if (aVisit(*this)) return true;
    for (Transform* child : _transform->_children) {
        if (child->gameObject()->WalkChildren(aIncludeInactive, aVisit)) return true;
    }
    return false;
}

template <class T>
T* GameObject::GetComponentInChildren(bool aIncludeInactive) const {
    T* found = nullptr;
    WalkChildren(aIncludeInactive, [&](const GameObject& aObject) {
        found = aObject.GetComponent<T>();
        return found != nullptr;
    });
    return found;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& aOut, bool aIncludeInactive) const {
    WalkChildren(aIncludeInactive, [&](const GameObject& aObject) {
        aObject.GetComponents<T>(aOut);
        return false;
    });
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = _transform; t; t = t->parent()) {
        if (T* found = t->gameObject()->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return _gameObject ? _gameObject->GetComponent<T>() : nullptr;
}

}  // namespace platform
