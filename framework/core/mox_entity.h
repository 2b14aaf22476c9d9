#pragma once
// MoxEntity: the component that makes a scene object take part in the game's systems.
//
// Register it with MoxEngine::AddEntity (or a hierarchy walk); the engine then builds a node for it in
// every family whose node type it matches, and keeps those nodes current as components are added and
// removed through Add<T>() and Remove().

#include <vector>

#include "platform/core/event.h"
#include "platform/core/game_object.h"

namespace moxwork::core {

struct MoxNode;

class MoxEntity : public platform::Component {
    QUARROW_TYPE(MoxEntity, platform::Component)
public:
    MoxEntity() = default;
    ~MoxEntity() override;

    platform::Event<MoxEntity*, const platform::TypeInfo*> EventComponentAdded;
    platform::Event<MoxEntity*, const platform::TypeInfo*> EventComponentRemoved;
    platform::Event<MoxEntity*> EventEntityAddedToEngine;
    platform::Event<MoxEntity*> EventEntityRemovedFromEngine;

    // False until MoxEngine::AddEntity registers it.
    bool IsAddedToEngine() const { return _isAddedToEngine; }
    // How often the engine's registry lists it (registering twice lists it twice).
    int RegistrationCount() const { return _registrations; }

    platform::Vector3 Position() const { return transform()->position(); }
    void SetPosition(const platform::Vector3& aPosition) { transform()->SetPosition(aPosition); }
    platform::Quaternion Rotation() const { return transform()->rotation(); }
    void SetRotation(const platform::Quaternion& aRotation) { transform()->SetRotation(aRotation); }

    // Whether this entity's own object carries a component of that type (a derived type counts).
    bool Has(const platform::TypeInfo& aType) const { return Get(aType) != nullptr; }
    template <class T>
    bool Has() const {
        return Get<T>() != nullptr;
    }
    platform::Component* Get(const platform::TypeInfo& aType) const {
        return gameObject() ? gameObject()->GetComponent(aType) : nullptr;
    }
    template <class T>
    T* Get() const {
        return gameObject() ? gameObject()->GetComponent<T>() : nullptr;
    }

    // Adds a new T to the object; EventComponentAdded(this, T) follows, as for every component added to
    // the object by any means (see OnComponentAdded).
    template <class T>
    T* Add() {
        return gameObject()->AddComponent<T>();
    }
    // DestroyComponent(aComponent), then EventComponentRemoved(this, its exact type). Returns it.
    platform::Component* Remove(platform::Component* aComponent);
    template <class T>
    T* Remove() {
        T* component = Get<T>();
        if (component) Remove(component);
        return component;
    }

    // Default: the engine's deferred destroy of that component.
    virtual void DestroyComponent(platform::Component* aComponent);

    void OnAddedToEngine();
    void OnRemovedFromEngine();

    // The node a family holds for this entity (families index this by their id).
    MoxNode* FamilyNode(int aFamilyId) const {
        return aFamilyId < static_cast<int>(_familyNodes.size())
                   ? _familyNodes[static_cast<size_t>(aFamilyId)]
                   : nullptr;
    }
    void SetFamilyNode(int aFamilyId, MoxNode* aNode) {
        if (aFamilyId >= static_cast<int>(_familyNodes.size()))
            _familyNodes.resize(static_cast<size_t>(aFamilyId) + 1);
        _familyNodes[static_cast<size_t>(aFamilyId)] = aNode;
    }

protected:
    // A registered entity never outlives its registration: when it (or its object) is freed while
    // registered, it leaves the engine first, and when another of its components is freed, the nodes
    // naming that component are dropped, so no node ever points at freed memory.
    void OnFreeing() override;
    void OnComponentFreeing(platform::Component& aOther) override;
    // Whichever way a component joins the object (Add<T>, or the object's own AddComponent), the entity
    // raises EventComponentAdded, so that the engine keeps the node lists current.
    void OnComponentAdded(platform::Component& aOther) override;

private:
    friend class MoxEngine;
    // Drops every registration without raising anything (engine shutdown).
    void ForgetEngine() {
        _isAddedToEngine = false;
        _familyNodes.clear();
        _registrySlot = -1;
        _registrations = 0;
    }

    bool _isAddedToEngine = false;
    std::vector<MoxNode*> _familyNodes;
    // The engine's registry: where the first registration sits (-1: none) and how many there are.
    int _registrySlot = -1;
    int _registrations = 0;
};

}  // namespace moxwork::core
