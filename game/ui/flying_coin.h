#pragma once
// FlyingCoin: one coin sprite of a reward. After a short random delay it fades in and bursts from its
// start to a random hover point around it, hovers a moment, then flies to its target and is done.
//
//   Delay  the delay runs down; then Spawn, fading in over 0.25 s
//   Spawn  start -> hover point by spawnCurve over spawnDuration; then Wait
//   Wait   the wait runs down; then Fly
//   Fly    hover point -> target by flyCurve over flyingDuration; then Finish
//
// Positions are in its parent's UI space (virtual pixels). Its FlyingCoinsController runs it every frame
// while its entity is in the engine.

#include "game/ui/ui_element.h"
#include "platform/core/animation_curve.h"
#include "platform/core/enum_names.h"
#include "platform/core/fields.h"
#include "platform/tween/tween.h"

namespace moxwork::core {
class MoxEntity;
}

namespace quarrow {

class FlyingCoin : public UIElement {
    QUARROW_TYPE(FlyingCoin, UIElement)
public:
    enum class State : int { Delay = 0, Spawn = 1, Wait = 2, Fly = 3, Finish = 4 };

    platform::Vector2 randomScale{0.5f, 1.0f};
    float spawnDelay = 0.15f;
    float spawnRandomness = 0.1f;
    // Degrees: the hover point lies at a random angle in 0..spawnAngle.
    float spawnAngle = 360.0f;
    platform::Vector2 spawnDistance{5.0f, 20.0f};
    float spawnDuration = 1.0f;
    platform::AnimationCurve spawnCurve;
    float waitTime = 0.25f;
    float waitTimeRandomness = 0.2f;
    float flyingDuration = 5.0f;
    platform::AnimationCurve flyCurve;

    static void DeclareFields(platform::Fields<FlyingCoin>& f);

    // Starts a flight from aPosition to aTarget (UI space).
    void Spawn(const platform::Vector3& aPosition, const platform::Vector3& aTarget);
    // One frame of the state machine.
    void UpdateLogic(float aDeltaTime);
    // Back to the pool: inactive and free.
    void Free();

    bool IsFree() const { return _isFree; }
    State CurrentState() const { return _state; }
    State PrevState() const { return _prevState; }
    const platform::Vector3& HoverPoint() const { return _hover; }
    const platform::Vector3& Target() const { return _target; }
    moxwork::core::MoxEntity* Entity() const;

protected:
    void OnDestroy() override;

private:
    platform::Vector3 _start{0.0f};
    platform::Vector3 _hover{0.0f};
    platform::Vector3 _target{0.0f};
    float _delay = 0.0f;
    float _wait = 0.0f;
    float _spawnClock = 0.0f;
    float _flyClock = 0.0f;
    bool _isFree = true;
    State _state = State::Delay;
    State _prevState = State::Delay;
    platform::Tween _tweenAlpha;
};

}  // namespace quarrow

QUARROW_ENUM_NAMES(quarrow::FlyingCoin::State, {quarrow::FlyingCoin::State::Delay, "Delay"},
                   {quarrow::FlyingCoin::State::Spawn, "Spawn"}, {quarrow::FlyingCoin::State::Wait, "Wait"},
                   {quarrow::FlyingCoin::State::Fly, "Fly"}, {quarrow::FlyingCoin::State::Finish, "Finish"})
