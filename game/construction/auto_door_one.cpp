/*
 * Moves a door's model through a list of states, each with its own start, end, duration and
 * easing. SetState or NextState picks an entry, Restart begins it, and Update moves the model
 * until the time is up, then goes on to the next entry if the state asks for it. _prevStateIndex
 * is the entry last started, so asking again for the current state does not replay it.
 */
#include "game/construction/auto_door_one.h"

#include <algorithm>

#include "framework/utils/a.h"
#include "platform/core/time.h"

namespace quarrow {

using moxwork::utils::A;

const std::vector<std::string>& AutoDoorOne::Ports() const {
    static const std::vector<std::string> ports{"Default", "Open", "Close"};
    return ports;
}

void AutoDoorOne::Awake() {
    InteractiveBehaviour::Awake();
    SetState(defaultState);
}

AutoDoorOne::State AutoDoorOne::CurrentState() const {
    if (_stateIndex < 0 || _stateIndex >= static_cast<int>(states.size())) return defaultState;
    return states[static_cast<size_t>(_stateIndex)].state;
}

bool AutoDoorOne::SetState(State aState) {
    int index = -1;
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].state == aState) {
            index = static_cast<int>(i);
            break;
        }
    }
    if (index < 0) {
        // One bit for each state value, 3 giving 8, keeps repeated requests for a missing state
        // from repeating the warning.
        const unsigned bit = 1u << (static_cast<unsigned>(aState) & 31u);
        if ((_reportedMissing & bit) == 0) {
            _reportedMissing |= bit;
            A::Warning(gameObject()->name() + ": the door has no state `" +
                           std::string(platform::EnumToName(aState)) + "`; it stays as it is.",
                       kSender, this);
        }
        return false;
    }
    _stateIndex = index;
    if (_stateIndex == _prevStateIndex) return true;
    Restart();
    return true;
}

void AutoDoorOne::NextState() {
    if (states.empty()) return;
    // Wraps round: with 4 entries, index 3 leads to 0. A single entry leads to itself and so is
    // not started again.
    _stateIndex = (_stateIndex + 1) % static_cast<int>(states.size());
    if (_stateIndex != _prevStateIndex) Restart();
}

void AutoDoorOne::UpdateVisual() {
    if (_stateIndex >= 0 && _stateIndex < static_cast<int>(states.size()) && _stateIndex != _prevStateIndex)
        Restart();
}

void AutoDoorOne::Restart() {
    _prevStateIndex = _stateIndex;
    _duration = 0.0f;
    _isAnimate = true;
}

bool AutoDoorOne::CallAction(platform::GameObject* aCaller, std::string_view aPort,
                             std::string_view aArguments) {
    if (!isActive) return false;
    // Read once, before any change. A door still opening already counts as open, so Default asks
    // it to close.
    const State current = CurrentState();
    const bool closed = current == State::Close || current == State::Closed;
    const bool open = current == State::Open || current == State::Opened;
    if (aPort == "Default") {
        if (closed) {
            SetState(State::Open);
        } else if (open) {
            SetState(State::Close);
        }
    } else if (aPort == "Open") {
        if (closed) SetState(State::Open);
    } else if (aPort == "Close") {
        if (open) SetState(State::Close);
    }
    return FinishCall(aCaller, aPort, aArguments);
}

void AutoDoorOne::Update() {
    if (!_isAnimate || _stateIndex < 0 || _stateIndex >= static_cast<int>(states.size())) return;
    const DoorState& s = states[static_cast<size_t>(_stateIndex)];
    _duration += platform::Time::deltaTime();
    platform::Transform* m = model.Get();
    if (_duration >= s.duration) {
        if (m) m->SetLocalPosition(s.to);
        // Cleared before NextState, whose Restart sets it again; the other order would stop the
        // chain.
        _isAnimate = false;
        if (s.toNextState) NextState();
        return;
    }
    // Moving from 0 to 2 over 0.5 s, at 0.125 s t is 0.25, and a linear ease puts the model at
    // 0.5. A curve, when present, replaces the ease.
    const float t = s.duration > 0.0f ? std::clamp(_duration / s.duration, 0.0f, 1.0f) : 1.0f;
    const float k = s.curve.Empty() ? platform::EvaluateEase(s.ease, t) : s.curve.Evaluate(t);
    if (m) m->SetLocalPosition(s.from + (s.to - s.from) * k);
}

}  // namespace quarrow
