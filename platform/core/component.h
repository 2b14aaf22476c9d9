#pragma once
// Component: a piece of behaviour or data on a game object.
//
// Components are created by GameObject::AddComponent and owned by their object. The lifecycle hooks
// below are called by the object store (activation and destruction) and by the runtime's frame loop.

#include "platform/core/object.h"

namespace platform {

class GameObject;
class Transform;

class Component : public Object {
    QUARROW_TYPE(Component, Object)
public:
    Component() = default;
    ~Component() override = default;

    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;

    // A disabled component gets no updates; Enable/Disable hooks follow this flag and the object's
    // activity in the hierarchy together.
    bool enabled() const { return _enabled; }
    void SetEnabled(bool aEnabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Lookups on the owning object (see GameObject).
    template <class T>
    T* GetComponent() const;

    // Lifecycle hooks.
    // Awake: once, when the component first finds itself on an object active in the hierarchy.
    virtual void Awake() {}
    // OnEnable / OnDisable: whenever isActiveAndEnabled turns true / false.
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // OnDestroy: once, before the component is freed, if it was ever awake.
    virtual void OnDestroy() {}

    bool IsAwake() const { return _awake; }

protected:
    friend class GameObject;
    friend class World;

    // Framework hooks, called for every component whether awake or not, so that registries holding
    // plain pointers can let go before memory is freed.
    // This component is about to be freed (alone or with its object). When a whole object goes, every
    // component of its subtree hears this before any of them is freed.
    virtual void OnFreeing() {}
    // Another component of the same object is about to be freed on its own (the object stays).
    virtual void OnComponentFreeing(Component& /*aOther*/) {}

private:
    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awake = false;
    // Whether OnEnable has run without a matching OnDisable.
    bool _enableNotified = false;
};

}  // namespace platform
