/*
 * Advances a tween's factor between 0 and 1, passes it through the curve and hands the result to
 * InternalUpdate, which derived tweens override to move their object. Update or FixedUpdate enters
 * Step, where SignalStep ages the play state and UpdateStep then does the timing. The sign of
 * _amountPerDelta holds the direction, and _isStarted tells UpdateStep whether the start step,
 * with its delay and start callbacks, is still due. Play runs a first UpdateStep itself, while
 * Toggle and PrepareBegin only enable the tween and leave the stepping to later calls.
 */
#include "framework/tween/mox_tween.h"

#include <algorithm>
#include <cmath>

#include "framework/tween/run_once.h"
#include "framework/utils/a.h"
#include "framework/utils/format.h"
#include "platform/core/time.h"

namespace quarrow {

using moxwork::utils::A;

MoxTween::MoxTween()
    : curve({platform::Keyframe{0.0f, 0.0f, 0.0f, 1.0f}, platform::Keyframe{1.0f, 1.0f, 1.0f, 0.0f}}) {}

MoxTween::~MoxTween() = default;

// Begin has already returned on a null object, so aObject is dereferenced here without a test.
void MoxTween::LogCannotAdd(std::string_view aType, const platform::GameObject* aObject) {
    A::Error(moxwork::utils::Format("Unable to add {0} to {1}.", aType, aObject->name()), "[MoxTween]");
}

// Moves the factor only; the object keeps its value until the next UpdateStep applies it.
void MoxTween::SetFactor(float aFactor) {
    _factor = std::clamp(aFactor, 0.0f, 1.0f);
}

// Factor change per second, cached until duration changes. The recomputation keeps the old sign,
// so changing duration to 0.5 while playing backwards gives -2, not 2.
float MoxTween::AmountPerDelta() {
    if (duration == 0.0f) return 1000.0f;
    if (duration == _duration) return _amountPerDelta;
    _duration = duration;
    const float magnitude = std::fabs(1.0f / duration);
    _amountPerDelta = _amountPerDelta < 0.0f ? -magnitude : magnitude;
    return _amountPerDelta;
}

void MoxTween::NewPlay() {
    _completionReported = false;
    _completedAtOnce = false;
}

MoxTween* MoxTween::Play() {
    NewPlay();
    _amountPerDelta = std::fabs(AmountPerDelta());
    if (_isReverse) _amountPerDelta = -_amountPerDelta;
    // A tween that is already enabled skips this and goes on from its present factor, without a
    // new delay or start report.
    if (!enabled()) {
        SetEnabled(true);
        _isStarted = false;
    }
    UpdateStep();
    return this;
}

MoxTween* MoxTween::SetDelay(float aDelay) {
    delay = aDelay;
    return this;
}

MoxTween* MoxTween::SetReverse(bool aReverse) {
    _isReverse = aReverse;
    return this;
}

// Attach before Play: when the start step is due, Play runs it before returning, and a callback
// added afterwards waits for the next start.
MoxTween* MoxTween::OnStart(std::function<void()> aCallback) {
    _startCallbacks.push_back(std::move(aCallback));
    return this;
}

MoxTween* MoxTween::OnComplete(std::function<void()> aCallback) {
    // A zero-length Begin has completed before its caller could attach anything: the callback attached
    // right after it hears of that completion at once.
    if (_completedAtOnce) {
        if (aCallback) aCallback();
        return this;
    }
    _completeCallbacks.push_back(std::move(aCallback));
    return this;
}

MoxTween* MoxTween::ClearCallbacks() {
    _startCallbacks.clear();
    _completeCallbacks.clear();
    return this;
}

MoxTween* MoxTween::ResetToBeginning() {
    NewPlay();
    _isStarted = false;
    // A backward tween begins at the far end, factor 1. The direction itself is left as it was.
    _factor = AmountPerDelta() < 0.0f ? 1.0f : 0.0f;
    InternalUpdate(_factor, false);
    return this;
}

MoxTween* MoxTween::Toggle() {
    // Playing back the other way is a new play: it reports its own completion, and a tween that has just
    // finished is playing again rather than about to switch itself off.
    NewPlay();
    // Both values change together, because SignalStep disables a tween whose two values are -1.
    if (_current == -1 || _current == 0) _current = _last = 1;
    _amountPerDelta = _factor > 0.0f ? -AmountPerDelta() : std::fabs(AmountPerDelta());
    SetEnabled(true);
    return this;
}

MoxTween* MoxTween::Stop() {
    if (enabled()) SetEnabled(false);
    return this;
}

MoxTween* MoxTween::Finish() {
    if (enabled()) {
        InternalUpdate(_amountPerDelta > 0.0f ? 1.0f : 0.0f, true);
        SetEnabled(false);
    }
    return this;
}

MoxTween* MoxTween::Reset() {
    if (!_isStarted) {
        SetStartToCurrentValue();
        SetEndToCurrentValue();
    }
    return this;
}

void MoxTween::InternalUpdate(float, bool aIsFinished) {
    if (!aIsFinished) return;
    // The finishing branch re-runs on the steps until the tween disables itself; completion is reported
    // once per play, which is what sequence items count on.
    if (_completionReported) return;
    // Set before the listeners run: one that replays the tween clears it through NewPlay, and
    // setting it afterwards would swallow that play's completion.
    _completionReported = true;
    EventCompleted.Raise(this);
    RunOnce(_completeCallbacks);
}

void MoxTween::CompletedAtOnce() {
    _completedAtOnce = true;
}

void MoxTween::PrepareBegin(float aDuration, float aDelay) {
    NewPlay();
    _isStarted = false;
    _factor = 0.0f;
    // Filling the cache too makes AmountPerDelta return the positive rate set below instead of
    // carrying over the sign of an earlier backward play.
    duration = _duration = aDuration;
    delay = aDelay;
    _amountPerDelta = aDuration > 0.0f ? std::fabs(1.0f / aDuration) : 1000.0f;
    SetEnabled(true);
}

void MoxTween::Start() {
    UpdateStep();
}

void MoxTween::Update() {
    if (!usePhysicsStep) Step();
}

void MoxTween::FixedUpdate() {
    if (usePhysicsStep) Step();
}

void MoxTween::Step() {
    SignalStep();
    // SignalStep may just have disabled the tween, which must not advance any more.
    if (enabled()) UpdateStep();
}

void MoxTween::SignalStep() {
    if (_current == -1 && _last == -1) {
        _current = 0;
        SetEnabled(false);
    } else if (_current == 2 && _last == 2) {
        _current = 1;
    }
    _last = _current;
}

void MoxTween::UpdateStep() {
    // Physics stepping uses scaled time even when ignoreTimeScale is set.
    const bool unscaled = ignoreTimeScale && !usePhysicsStep;
    float dt = unscaled ? platform::Time::unscaledDeltaTime() : platform::Time::deltaTime();
    const float now = static_cast<float>(
        unscaled ? platform::Time::unscaledTime()
                 : (usePhysicsStep ? platform::Time::fixedTime() : platform::Time::time()));
    if (!_isStarted) {
        _startTime = now;
        _isStarted = true;
        _current = 2;
        NewPlay();
        const bool forward = _amountPerDelta > 0.0f;
        if ((forward && (delayAffects == DelayAffects::Forward || delayAffects == DelayAffects::Both)) ||
            (!forward && (delayAffects == DelayAffects::Reverse || delayAffects == DelayAffects::Both))) {
            // Started at 10 with a delay of 0.5, the tween applies nothing before 10.5, though its
            // start is reported at 10.
            _startTime += delay;
        }
        EventStarted.Raise(this);
        RunOnce(_startCallbacks);
        dt = 0.0f;
    }
    if (now < _startTime) return;

    _factor += duration == 0.0f ? 1.0f : dt * AmountPerDelta() * timeScale;

    switch (playStyle) {
        case PlayStyle::Loop:
            // Keeps the overshoot: 1.25 continues at 0.25.
            if (_factor > 1.0f) _factor -= std::floor(_factor);
            break;
        case PlayStyle::PingPong:
            if (_factor > 1.0f) {
                // Reflects the overshoot and turns round: 1.2 becomes 0.8, now heading down.
                _factor = 1.0f - (_factor - std::floor(_factor));
                _amountPerDelta = -_amountPerDelta;
            } else if (_factor < 0.0f) {
                _factor = -_factor;
                _factor -= std::floor(_factor);
                _amountPerDelta = -_amountPerDelta;
            }
            break;
        case PlayStyle::Once:
            if (duration == 0.0f || _factor > 1.0f || _factor < 0.0f) {
                _factor = std::clamp(_factor, 0.0f, 1.0f);
                // Finished before the completion is reported, so that a listener may start it again.
                _current = -1;
                InternalUpdate(curve.Evaluate(_factor), true);
                return;
            }
            break;
    }
    InternalUpdate(curve.Evaluate(std::clamp(_factor, 0.0f, 1.0f)), false);
}

}  // namespace quarrow
