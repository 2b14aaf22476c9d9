#pragma once
// DelayedCall: a callback that fires once its delay has run out, and the handle that kills it.

#include <cstdint>
#include <functional>

namespace moxwork::core {

class MoxDelayedCallScenario;

class DelayedCall {
public:
    // Seconds still to wait.
    float delay = 0.0f;

    // Counts the delay down; when it reaches 0 or less, fires the callback once, forgets it and
    // returns true.
    virtual bool Update(float aDeltaTime);
    virtual ~DelayedCall() = default;

    void SetProcess(std::function<void()> aProcess) { _process = std::move(aProcess); }
    uint32_t Generation() const { return _generation; }

private:
    friend class MoxDelayedCallScenario;
    std::function<void()> _process;
    // Bumped each time the call object is recycled, so stale handles cannot touch a new call.
    uint32_t _generation = 1;
    // Where the call sits in the scenario's list (-1: in none).
    int _slot = -1;
};

// What MoxDelayed::Call returns. Safe to keep after the call has fired: Kill then does nothing.
class DelayedCallHandle {
public:
    DelayedCallHandle() = default;
    DelayedCallHandle(DelayedCall* aCall) : _call(aCall), _generation(aCall ? aCall->Generation() : 0) {}

    // Removes the call from the delayed-call scenario; nothing when it already fired or was never added.
    void Kill();
    // True until the call fires or is killed.
    bool IsPending() const;
    // The call itself while it is still the one this handle was made for, else null.
    DelayedCall* Get() const { return (_call && _call->Generation() == _generation) ? _call : nullptr; }

private:
    DelayedCall* _call = nullptr;
    uint32_t _generation = 0;
};

}  // namespace moxwork::core
