#pragma once
// MoxDelayedCallScenario: counts delayed calls down once per frame (scaled time) and fires those due.
//
// Calls are walked from the last to the first, so calls that fall due in the same frame fire in
// reverse order of creation. The walk follows the iteration rule (mox_node_list.h): a call killed from
// inside a callback never fires afterwards, even if it was due in the same frame, and calls added from
// inside a callback wait for the next frame.

#include <memory>
#include <utility>
#include <vector>

#include "framework/core/delayed_call.h"
#include "framework/core/mox_base_scenario.h"
#include "framework/core/mox_walk_list.h"

namespace moxwork::core {

class MoxDelayedCallScenario : public MoxScenario {
public:
    MoxDelayedCallScenario();
    ~MoxDelayedCallScenario() override;

    using MoxScenario::Add;
    using MoxScenario::Remove;

    void Add(DelayedCall* aCall);
    void Remove(DelayedCall* aCall);
    // Empties the list of calls (not the pending changes).
    void Clear();
    // The calls' own lock (it hides the scenario's system lock, which this scenario never needs).
    void Lock() { ++_lockCount; }
    void Unlock();
    bool IsLocked() const { return _lockCount > 0; }
    void ApplyPending();

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override;

    // A call object, recycled when one is free.
    DelayedCall* NewCall();
    int CallCount() const { return _delayedCalls.Live(); }

private:
    struct CallTraits {
        static bool IsHole(DelayedCall* aCall) { return aCall == nullptr; }
        static void Placed(DelayedCall* aCall, int, int aTo) { aCall->_slot = aTo; }
    };
    struct PendingCall {
        DelayedCall* call;
        uint32_t generation;
        PendingChange change;
    };
    void Recycle(DelayedCall* aCall);

    int _lockCount = 0;
    WalkList<DelayedCall*, CallTraits> _delayedCalls;
    std::vector<PendingCall> _callPending;
    std::vector<std::unique_ptr<DelayedCall>> _allCalls;
    std::vector<DelayedCall*> _freeCalls;
};

}  // namespace moxwork::core
