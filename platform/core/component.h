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

    // Frame hooks, called by the runtime's main loop while the component is active and enabled. Only
    // classes that override them are listed (see QUARROW_TYPE), so an empty hook costs nothing.
    // Start: once, before the first Update or FixedUpdate, on the frame after the component was first
    // enabled.
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}

    // The class whose hooks count as "not overridden" when the frame loop detects overrides.
    using CallbackRoot = Component;

    bool IsAwake() const { return _awake; }
    bool HasStarted() const { return _started; }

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
    // Another component has just been added to the same object (after its Awake and OnEnable, when the
    // object is active), whichever way it was added.
    virtual void OnComponentAdded(Component& /*aOther*/) {}

private:
    friend class Runtime;
    GameObject* _gameObject = nullptr;
    // The runtime's bookkeeping: where this component sits in its update lists (-1: not listed).
    int _updateSlot = -1;
    int _fixedUpdateSlot = -1;
    int _lateUpdateSlot = -1;
    bool _startPending = false;
    bool _started = false;
    bool _enabled = true;
    bool _awake = false;
    // Whether OnEnable has run without a matching OnDisable.
    bool _enableNotified = false;
};

}  // namespace platform
