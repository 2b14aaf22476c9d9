/*
 * Moves one reusable coin along a path fixed at the start of its flight. Spawn draws the random
 * scale, delay, hover point and wait, and UpdateLogic then advances the state by the caller's time
 * step. A call makes at most one state change, and time left over is not carried into the next
 * state. The fade-in is the one part that runs on a tween instead of these clocks.
 */
#include "game/ui/flying_coin.h"

#include <cmath>

#include "framework/core/mox_entity.h"
#include "framework/utils/mox_random.h"
#include "game/ui/ui_tween_extensions.h"
#include "platform/core/game_object.h"

namespace quarrow {

using moxwork::utils::MoxRandom;
using platform::Vector3;

void FlyingCoin::DeclareFields(platform::Fields<FlyingCoin>& f) {
    f.Add("randomScale", &FlyingCoin::randomScale);
    f.Add("spawnDelay", &FlyingCoin::spawnDelay);
    f.Add("spawnRandomness", &FlyingCoin::spawnRandomness);
    f.Add("spawnAngle", &FlyingCoin::spawnAngle);
    f.Add("spawnDistance", &FlyingCoin::spawnDistance);
    f.Add("spawnDuration", &FlyingCoin::spawnDuration);
    f.Add("spawnCurve", &FlyingCoin::spawnCurve);
    f.Add("waitTime", &FlyingCoin::waitTime);
    f.Add("waitTimeRandomness", &FlyingCoin::waitTimeRandomness);
    f.Add("flyingDuration", &FlyingCoin::flyingDuration);
    f.Add("flyCurve", &FlyingCoin::flyCurve);
}

moxwork::core::MoxEntity* FlyingCoin::Entity() const {
    return GetComponent<moxwork::core::MoxEntity>();
}

void FlyingCoin::OnDestroy() {
    _tweenAlpha.Kill();
}

void FlyingCoin::Spawn(const Vector3& aPosition, const Vector3& aTarget) {
    // Everything a flight uses is set again here, because a coin that was freed still holds the
    // values of its last flight.
    SetActive(true);
    _isFree = false;
    _start = aPosition;
    _target = aTarget;
    transform()->SetLocalPosition(aPosition);
    transform()->SetLocalScale(Vector3(MoxRandom::Range(randomScale)));
    _delay = spawnDelay + MoxRandom::Randomness(spawnRandomness);
    const float a = glm::radians(MoxRandom::Range(0.0f, spawnAngle));
    const float d = MoxRandom::Range(spawnDistance);
    // Turns an angle and a distance into an offset from the start. An angle of 90 degrees and a
    // distance of 10 put the hover point 10 above it.
    _hover = aPosition + Vector3(d * std::cos(a), d * std::sin(a), 0.0f);
    _wait = waitTime + MoxRandom::Randomness(waitTimeRandomness);
    _state = State::Delay;
    _prevState = State::Delay;
    _tweenAlpha.Kill();
    SetAlpha(0.0f);
    _spawnClock = 0.0f;
    _flyClock = 0.0f;
}

void FlyingCoin::UpdateLogic(float aDeltaTime) {
    // Keeps the state from before this call, so PrevState and CurrentState differ right after the
    // call that made a change. The next call makes them equal again unless the state moves on.
    _prevState = _state;
    switch (_state) {
        case State::Delay:
            _delay -= aDeltaTime;
            if (_delay <= 0.0f) {
                _state = State::Spawn;
                _tweenAlpha.Kill();
                _tweenAlpha =
                    UIWidgetExtension::DoAlpha(Widget(), 1.0f, 0.25f).SetEase(platform::Ease::OutSine);
            }
            break;
        case State::Spawn: {
            _spawnClock += aDeltaTime;
            // A duration of zero would divide by zero, so the coin goes straight to the end of the
            // path. The clock is not clamped: 1.02 s of a 1 s burst asks the curve for 1.02.
            const float t = spawnDuration > 0.0f ? _spawnClock / spawnDuration : 1.0f;
            transform()->SetLocalPosition(glm::mix(_start, _hover, EvaluateOrLinear(spawnCurve, t)));
            // The test is strict, so with a positive duration a step that lands exactly on it
            // still takes one more call.
            if (_spawnClock > spawnDuration) _state = State::Wait;
            break;
        }
        case State::Wait:
            _wait -= aDeltaTime;
            if (_wait <= 0.0f) _state = State::Fly;
            break;
        case State::Fly: {
            _flyClock += aDeltaTime;
            const float t = flyingDuration > 0.0f ? _flyClock / flyingDuration : 1.0f;
            // The flight starts from the hover point, where the burst was heading, not from the
            // coin's current position.
            transform()->SetLocalPosition(glm::mix(_hover, _target, EvaluateOrLinear(flyCurve, t)));
            if (_flyClock > flyingDuration) _state = State::Finish;
            break;
        }
        // Nothing moves any more. The coin stays active and not free until Free is called.
        case State::Finish:
            break;
    }
}

void FlyingCoin::Free() {
    // Stops a fade that is still running, so it does not go on changing a coin that is back in the
    // pool.
    _tweenAlpha.Kill();
    _isFree = true;
    SetActive(false);
}

}  // namespace quarrow
