#pragma once
// RollerEnlarger: the debriefing's swinging needle that picks the reward multiplier. While animating
// it swings between lowerAngle and upperAngle and back, for ever (a cycled task sequence); the zones
// under it are factors laid side by side from the lower end, each length degrees wide.
//
// GetFactor: angle = the needle's angle + |lowerAngle|; the first factor whose span [S, S + length]
// holds it (S the sum of the lengths before it) gives its coef; outside every span the factor is 1.

#include <memory>
#include <string_view>
#include <vector>

#include "game/ui/ui_element.h"
#include "platform/core/animation_curve.h"
#include "platform/core/fields.h"
#include "platform/ui/label.h"

namespace moxwork::tasks {
class MoxTaskManager;
}

namespace quarrow {

class RollerEnlarger : public UIElement {
    QUARROW_TYPE(RollerEnlarger, UIElement)
public:
    struct FactorItem {
        float length = 0.0f;
        float coef = 1.0f;
        static void DeclareFields(platform::Fields<FactorItem>& f) {
            f.Add("length", &FactorItem::length);
            f.Add("coef", &FactorItem::coef);
        }
    };

    float lowerAngle = -40.0f;
    float upperAngle = 40.0f;
    platform::Ref<platform::Transform> pivot;
    platform::AnimationCurve curve;
    float animationSpeed = 4.0f;
    platform::Ref<platform::Label> lblValue;
    std::vector<FactorItem> factors;

    static void DeclareFields(platform::Fields<RollerEnlarger>& f);

    // Starts the swing (once) or stops it where it is.
    void Animate(bool aAnimate);
    bool IsAnimating() const { return _isAnimate; }
    // The needle in the middle of its swing (time 0.5).
    void Reset();
    float GetFactor() const;
    void SetValue(std::string_view aText);

    // The swing's time 0..1 and the needle's angle in degrees.
    float Time() const { return _time; }
    void SetTime(float aTime);
    float Angle() const { return _angle; }

protected:
    void OnDestroy() override;

private:
    // One frame of the swing towards aTarget (0 or 1); true when it is there.
    bool Step(float aTarget);
    void UpdateNeedle();

    bool _isAnimate = false;
    float _time = 0.5f;
    float _angle = 0.0f;
    std::shared_ptr<moxwork::tasks::MoxTaskManager> _sequence;
};

}  // namespace quarrow
