/*
 * Runs callbacks after a delay, using pooled call objects. MoxDelayed::Call takes an object from
 * the pool, fills it and lists it in the scenario, whose Execute counts it down each frame and
 * recycles it once it has fired. Recycling bumps the object's generation, which is how a handle
 * notices that its call is over. The objects stay owned by _allCalls throughout, while the list
 * and the free list hold plain pointers.
 */
#include "framework/core/mox_delayed.h"

#include "framework/core/mox_delayed_call_scenario.h"
#include "framework/core/mox_engine.h"
#include "platform/core/time.h"

namespace moxwork::core {
namespace {
// The scenario, once it has joined the engine's root; null before the first call and after Forget.
MoxDelayedCallScenario*& TheScenario() {
    static MoxDelayedCallScenario* scenario = nullptr;
    return scenario;
}
}  // namespace

MoxDelayedCallScenario* MoxDelayed::Scenario() {
    MoxDelayedCallScenario*& scenario = TheScenario();
    // After Forget the pointer is null again, so the next use makes a new scenario.
    if (!scenario) scenario = MoxEngine::Add<MoxDelayedCallScenario>(-1);
    return scenario;
}

bool MoxDelayed::IsInitialized() {
    return TheScenario() != nullptr;
}

void MoxDelayed::Forget() {
    TheScenario() = nullptr;
}

DelayedCallHandle MoxDelayed::Call(float aDelay, std::function<void()> aProcess) {
    MoxDelayedCallScenario* s = Scenario();
    DelayedCall* call = s->NewCall();
    call->SetProcess(std::move(aProcess));
    // A delay of 0 or less does not fire here but at the call's first countdown.
    call->delay = aDelay;
    DelayedCallHandle handle(call);
    s->Add(call);
    return handle;
}

bool DelayedCall::Update(float aDeltaTime) {
    // With a delay of 0.25 and frames of 0.1 it goes 0.15, 0.05, -0.05 and fires in the third
    // frame.
    delay -= aDeltaTime;
    if (delay > 0.0f) return false;
    // Forget the callback before running it, so that it runs exactly once even if it re-enters.
    std::function<void()> process = std::move(_process);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    _process = nullptr;
    if (process) process();
    return true;
}

void DelayedCallHandle::Kill() {
    DelayedCall* call = Get();
    // Without the IsInitialized check, Scenario() would create a scenario just to remove a call
    // from it.
    if (!call || !MoxDelayed::IsInitialized()) return;
    MoxDelayed::Scenario()->Remove(call);
}

bool DelayedCallHandle::IsPending() const {
    return Get() != nullptr;
}

MoxDelayedCallScenario::MoxDelayedCallScenario() : MoxScenario("Delayed Call Scenario") {}

MoxDelayedCallScenario::~MoxDelayedCallScenario() = default;

DelayedCall* MoxDelayedCallScenario::NewCall() {
    if (!_freeCalls.empty()) {
        DelayedCall* c = _freeCalls.back();
        _freeCalls.pop_back();
        return c;
    }
    _allCalls.push_back(std::make_unique<DelayedCall>());
    // The free list can then take back all the objects without allocating in Recycle.
    _freeCalls.reserve(_allCalls.capacity());
    return _allCalls.back().get();
}

void MoxDelayedCallScenario::Recycle(DelayedCall* aCall) {
    aCall->_process = nullptr;
    // 0 is the generation of an empty handle, so the counter wraps from its maximum to 1.
    if (++aCall->_generation == 0) aCall->_generation = 1;
    _freeCalls.push_back(aCall);
}

void MoxDelayedCallScenario::Add(DelayedCall* aCall) {
    if (!aCall) return;
    if (_lockCount >= 1) {
        _callPending.push_back({aCall, aCall->_generation, PendingChange::Add});
        return;
    }
    _delayedCalls.Append(aCall);
}

void MoxDelayedCallScenario::Remove(DelayedCall* aCall) {
    if (!aCall) return;
    if (_lockCount >= 1) {
        _callPending.push_back({aCall, aCall->_generation, PendingChange::Remove});
        return;
    }
    const int slot = aCall->_slot;
    // Ignores a call that is not in the list, such as one that was never added; the slot must
    // really hold this call before it is removed.
    if (slot < 0 || slot >= _delayedCalls.SlotCount() || _delayedCalls.Slot(slot) != aCall) return;
    _delayedCalls.RemoveAt(slot);
    Recycle(aCall);
}

void MoxDelayedCallScenario::Clear() {
    for (int i = 0; i < _delayedCalls.SlotCount(); ++i) {
        // Recycled without firing; handles to these calls go stale.
        if (DelayedCall* c = _delayedCalls.Slot(i)) Recycle(c);
    }
    _delayedCalls.Clear();
}

void MoxDelayedCallScenario::Unlock() {
    --_lockCount;
    if (_lockCount <= 0) {
        _lockCount = 0;
        ApplyPending();
    }
}

void MoxDelayedCallScenario::ApplyPending() {
    const size_t count = _callPending.size();
    for (size_t i = 0; i < count && i < _callPending.size(); ++i) {
        // Two kills of one call queued under the lock both carry, say, generation 1; the first
        // recycles it to 2, so the second is skipped below.
        PendingCall p = _callPending[i];
        // A change made for a call object that has since been recycled is stale.
        if (p.call->_generation != p.generation) continue;
        if (p.change == PendingChange::Add) {
            Add(p.call);
        } else {
            Remove(p.call);
        }
    }
    _callPending.clear();
}

void MoxDelayedCallScenario::AddedToEngine() {
    // Calls left from an earlier membership are dropped, not fired.
    Clear();
    _delayedCalls.Reserve(64);
    _callPending.clear();
    _callPending.reserve(32);
}

void MoxDelayedCallScenario::RemovedFromEngine() {
    Clear();
    _callPending.clear();
}

void MoxDelayedCallScenario::Execute() {
    MoxScenario::Execute();
    const float delta = platform::Time::deltaTime();
    _delayedCalls.WalkBackward([&](DelayedCall* aCall) {
        // Read before Update, because the callback may kill this call and have the same object
        // reused in another slot, which must then be left alone.
        const int slot = aCall->_slot;
        // A fired call leaves, unless its callback already removed it (or it was recycled since).
        if (aCall->Update(delta) && slot >= 0 && _delayedCalls.Slot(slot) == aCall) {
            // Removes directly, since Remove would merely queue the change while the calls are
            // locked.
            _delayedCalls.RemoveAt(slot);
            Recycle(aCall);
        }
    });
}

}  // namespace moxwork::core
