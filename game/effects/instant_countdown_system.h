#pragma once
// InstantCountdownSystem: the frame step shared by InstantEffectSystem and InstantSoundSystem. Every
// frame it counts each playing instant of its node list down by the frame time, stops those whose time
// is up and returns the stopped ones to their pools. Nodes are walked from the last to the first, since
// returning one takes its entity (and so its node) out of the list.

#include "framework/core/mox_engine.h"
#include "framework/core/mox_node_list.h"
#include "framework/core/system_interfaces.h"
#include "framework/pools/mox_poolable.h"
#include "game/effects/pooled_instant.h"
#include "platform/core/time.h"

namespace quarrow {

// TMember: the node's pointer to its instant (&InstantEffectNode::instantEffect).
template <class TNode, auto TMember>
class InstantCountdownSystem : public moxwork::core::ISystem, public moxwork::core::IExecuteSystem {
public:
    void AddedToEngine() override { _nodes = moxwork::core::MoxEngine::GetNodes<TNode>(); }
    // The list stays with the engine (other systems may share it); only the reference goes.
    void RemovedFromEngine() override { _nodes = nullptr; }

    void Execute() override {
        if (!_nodes) return;
        const float dt = platform::Time::deltaTime();
        for (int i = _nodes->Count() - 1; i >= 0; --i) {
            if (i >= _nodes->Count()) continue;
            TNode* node = (*_nodes)[i];
            PooledInstant* instant = node->*TMember;
            if (instant->IsPlaying()) {
                instant->SetDuration(instant->Duration() - dt);
                if (instant->Duration() <= 0.0f) instant->Stop();
            }
            if (instant->IsStopped()) {
                instant->ClearStopped();
                node->poolable->ReturnToPool();
            }
        }
    }

    moxwork::core::MoxNodeList<TNode>* Nodes() const { return _nodes; }

private:
    moxwork::core::MoxNodeList<TNode>* _nodes = nullptr;
};

}  // namespace quarrow
