/*
 * Moves a normalised time back and forth between 0 and 1 and turns it into a needle angle, from
 * which GetFactor reads the zone. Animate queues two polled tasks, one towards each end, and each
 * calls Step until it reports arrival. Every change of time goes through UpdateNeedle, so _angle
 * and the pivot stay in step with it. Stopping keeps the time, so the factor can be read where the
 * needle stands.
 */
#include "game/ui/roller_enlarger.h"

#include <algorithm>
#include <cmath>

#include "framework/tasks/mox_task_manager.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace quarrow {

void RollerEnlarger::DeclareFields(platform::Fields<RollerEnlarger>& f) {
    f.Add("lowerAngle", &RollerEnlarger::lowerAngle);
    f.Add("upperAngle", &RollerEnlarger::upperAngle);
    f.Add("pivot", &RollerEnlarger::pivot);
    f.Add("curve", &RollerEnlarger::curve);
    f.Add("animationSpeed", &RollerEnlarger::animationSpeed);
    f.Add("lblValue", &RollerEnlarger::lblValue);
    f.Add("factors", &RollerEnlarger::factors);
}

void RollerEnlarger::OnDestroy() {
    if (_sequence) _sequence->Kill();
    _sequence.reset();
}

void RollerEnlarger::Animate(bool aAnimate) {
    if (aAnimate) {
        if (_isAnimate) return;
        _isAnimate = true;
        platform::Ref<RollerEnlarger> self = this;
        _sequence = moxwork::tasks::MoxTaskManager::Do(true);
        // A task is finished when it returns true, so a destroyed roller counts as arrived instead
        // of being polled further.
        _sequence->Task([self] { return !self || self->Step(1.0f); })->Task([self] {
            return !self || self->Step(0.0f);
        });
        return;
    }
    _isAnimate = false;
    if (_sequence) _sequence->Kill();
    _sequence.reset();
}

// The min and max stop the time exactly on the target, which makes the float comparison at the end
// reliable. At speed 4 and a frame of 0.05 s the move is 0.2, so 0.9 becomes 1.0, not 1.1.
bool RollerEnlarger::Step(float aTarget) {
    const float move = animationSpeed * platform::Time::deltaTime();
    _time = aTarget > _time ? std::min(aTarget, _time + move) : std::max(aTarget, _time - move);
    UpdateNeedle();
    return _time == aTarget;
}

// Does not stop a running swing, which carries on from the middle.
void RollerEnlarger::Reset() {
    SetTime(0.5f);
}

void RollerEnlarger::SetTime(float aTime) {
    _time = std::clamp(aTime, 0.0f, 1.0f);
    UpdateNeedle();
}

void RollerEnlarger::UpdateNeedle() {
    const float t = curve.Empty() ? _time : curve.Evaluate(_time);
    // The short way round between the two angles, as a lerp of angles goes.
    float delta = std::fmod(upperAngle - lowerAngle, 360.0f);
    // After fmod the difference lies between -360 and 360; these steps bring it within 180 either
    // way. Angles of 10 and 350 give 340, then -20, so the needle passes through 0.
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    _angle = lowerAngle + delta * t;
    if (pivot) pivot->SetLocalEulerAngles(platform::Vector3(0.0f, 0.0f, _angle));
}

float RollerEnlarger::GetFactor() const {
    // Shifts the lower end to 0 when lowerAngle is zero or negative. With -40 and lengths 20, 40
    // and 20, a needle at 0 reads 40 and falls in the second zone.
    const float angle = _angle + std::fabs(lowerAngle);
    float start = 0.0f;
    for (const FactorItem& f : factors) {
        // Both ends are inclusive, so on a shared border the earlier zone wins.
        if (start <= angle && angle <= start + f.length) return f.coef;
        start += f.length;
    }
    return 1.0f;
}

void RollerEnlarger::SetValue(std::string_view aText) {
    if (lblValue) lblValue->SetText(aText);
}

}  // namespace quarrow
