#pragma once
// BackpackItem: one visual on the carried stack, showing one unit of its Preset. It scales in when
// shown, scales out and goes inactive when hidden, and slides to its place when the stack is re-laid;
// each of the two tweens is killed before a new one of its kind starts.

#include "game/items/thing_preset.h"
#include "platform/core/animation_curve.h"
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"
#include "platform/tween/tween.h"

namespace quarrow {

class BackpackItem : public platform::Component {
    QUARROW_TYPE(BackpackItem, platform::Component)
public:
    static constexpr float kShowSeconds = 0.25f;
    static constexpr float kHideSeconds = 0.15f;
    static constexpr float kMoveSeconds = 0.25f;

    platform::Ref<ThingPreset> Preset;
    platform::AnimationCurve showCurve;
    platform::AnimationCurve hideCurve;

    static void DeclareFields(platform::Fields<BackpackItem>& f) {
        f.Add("showCurve", &BackpackItem::showCurve);
        f.Add("hideCurve", &BackpackItem::hideCurve);
    }

    // Active, from scale 0 up to 1.
    void Show();
    // Down to scale 0, then inactive.
    void Hide();
    // Re-parented, keeping its world placement.
    void SetParent(platform::Transform* aParent);
    // Slides to aLocalPosition (in-sine).
    void MoveTo(const platform::Vector3& aLocalPosition);
    // Shown, or being shown: not on its way out.
    bool IsShown() const { return _shown; }

    void OnDestroy() override;

private:
    platform::Tween _positionTween;
    platform::Tween _scaleTween;
    bool _shown = false;
};

}  // namespace quarrow
