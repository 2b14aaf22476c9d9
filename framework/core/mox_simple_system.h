#pragma once
// MoxSimpleSystem: a ready-made system that walks one node list every frame.
//
//   class SpinSystem : public MoxSimpleSystemOf<Spinner> {
//       void UpdateNode(Spinner* aSpinner) override { ... }
//   };

#include "framework/core/mox_engine.h"
#include "framework/core/mox_node.h"
#include "framework/core/system_interfaces.h"

namespace moxwork::core {

class MoxSimpleSystem : public ISystem, public IExecuteSystem {
public:
    // Free for the owner's use; the base never reads them.
    void* Engine = nullptr;
    int Priority = 0;

    void AddedToEngine() override {}
    void RemovedFromEngine() override {}
    void Execute() override {}
};

// MoxSimpleSystem<T1..Tn>: walks the list of MoxNode<T1..Tn> from the last node to the first and calls
// UpdateNode with the node's components. UpdateNode may add and remove entities as the iteration rule
// allows (mox_node_list.h).
template <class... Ts>
class MoxSimpleSystemOf : public MoxSimpleSystem {
public:
    using Node = MoxNodeOf<Ts...>;

    void AddedToEngine() override { _nodes = MoxEngine::GetNodes<Node>(); }
    void RemovedFromEngine() override {
        MoxEngine::ReleaseNodes(_nodes);
        _nodes = nullptr;
    }
    void Execute() override {
        if (!_nodes) return;
        for (Node* node : _nodes->Walk())
            Call(node, std::index_sequence_for<Ts...>{});
    }
    virtual void UpdateNode(Ts*...) {}

protected:
    MoxNodeList<Node>* _nodes = nullptr;

private:
    template <size_t... I>
    void Call(Node* aNode, std::index_sequence<I...>) {
        UpdateNode(std::get<I>(aNode->components)...);
    }
};

}  // namespace moxwork::core
