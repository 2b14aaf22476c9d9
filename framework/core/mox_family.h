#pragma once
// MoxFamily<T>: builds a node of type T for every registered entity that carries all of T's slot
// components, and drops it when the entity leaves or loses one of them.

#include <memory>

#include "framework/core/i_family.h"
#include "framework/core/mox_entity.h"
#include "framework/core/mox_node.h"
#include "framework/core/mox_node_list.h"
#include "framework/core/mox_node_pool.h"

namespace moxwork::core {

template <class T>
class MoxFamily final : public IFamilyOf<T> {
public:
    // aId indexes the per-entity node table; aPool may be shared, otherwise the family makes its own.
    MoxFamily(int aId, const char* aTypeName, MoxNodePool<T>* aPool = nullptr)
        : _id(aId), _typeName(aTypeName), _nodes(std::make_unique<MoxNodeList<T>>()) {
        if (aPool) {
            _pool = aPool;
        } else {
            _ownPool = std::make_unique<MoxNodePool<T>>();
            _pool = _ownPool.get();
        }
        // The list gives removed nodes back once it has really let them go: not while it is locked
        // (the queued removal still names the node) and not during a walk.
        _nodes->_pool = _pool;
        T::DeclareSlots(_components);
    }

    MoxNodeList<T>* Nodes() override { return _nodes.get(); }
    const char* NodeTypeName() const override { return _typeName; }
    int NodeCount() const override { return _nodes->Count(); }

    void EntityAdded(MoxEntity* aEntity) override {
        if (!Holds(aEntity)) AddEntity(aEntity);
    }
    void ComponentAdded(MoxEntity* aEntity, const platform::TypeInfo*) override {
        if (!Holds(aEntity)) AddEntity(aEntity);
    }
    void EntityRemoved(MoxEntity* aEntity) override {
        if (Holds(aEntity)) RemoveEntity(aEntity);
    }
    void ComponentRemoved(MoxEntity* aEntity, const platform::TypeInfo* aType) override {
        if (!Holds(aEntity)) return;
        // Exact type identity: removing a component of a derived type does not drop a base-typed slot.
        for (const auto& slot : _components.All()) {
            if (slot.type == aType) {
                RemoveEntity(aEntity);
                return;
            }
        }
    }
    void ComponentFreeing(MoxEntity* aEntity, platform::Component* aComponent) override {
        if (!Holds(aEntity)) return;
        const T& node = *static_cast<T*>(aEntity->FamilyNode(_id));
        for (const auto& slot : _components.All()) {
            if (slot.get(node) == aComponent) {
                RemoveEntity(aEntity);
                return;
            }
        }
    }

private:
    bool Holds(MoxEntity* aEntity) const { return aEntity->FamilyNode(_id) != nullptr; }

    void AddEntity(MoxEntity* aEntity) {
        for (const auto& slot : _components.All()) {
            if (!aEntity->Has(*slot.type)) return;
        }
        T* node = _pool->Get();
        aEntity->SetFamilyNode(_id, node);
        for (const auto& slot : _components.All())
            slot.set(*node, aEntity->Get(*slot.type));
        node->Entity = aEntity;
        _nodes->Add(node);
    }

    void RemoveEntity(MoxEntity* aEntity) {
        T* node = static_cast<T*>(aEntity->FamilyNode(_id));
        aEntity->SetFamilyNode(_id, nullptr);
        _nodes->Remove(node);
    }

    int _id;
    const char* _typeName;
    std::unique_ptr<MoxNodeList<T>> _nodes;
    NodeSlots<T> _components;
    std::unique_ptr<MoxNodePool<T>> _ownPool;
    MoxNodePool<T>* _pool;
};

}  // namespace moxwork::core
