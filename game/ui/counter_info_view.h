#pragma once
// CounterInfoView: what the counter panels share (SimpleInfoView, and the cargo and crafting bubbles of
// the train cars): the show (fade in while turning up from -45 degrees, the pivot at pivotOffset) and
// the hide (the pivot rises 30 while it fades out, then the panel reports itself hidden), the icon's
// bounce when a counter changes, and the counter text with its zero colour.

#include <string>

#include "game/ui/info_view.h"
#include "platform/core/animation_curve.h"
#include "platform/tween/tween.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"

namespace quarrow {

class CounterInfoView : public InfoView {
    QUARROW_TYPE(CounterInfoView, InfoView)
public:
    // Hex RGB of the counter text, and of a count that is zero.
    std::string normalColor = "333333";
    std::string zeroColor = "FA5C5C";
    platform::AnimationCurve showCurve;
    platform::AnimationCurve hideCurve;
    platform::Ref<platform::Transform> pivot;
    float pivotOffset = 68.0f;

    static void DeclareFields(platform::Fields<CounterInfoView>& f) {
        f.Add("normalColor", &CounterInfoView::normalColor);
        f.Add("zeroColor", &CounterInfoView::zeroColor);
        f.Add("showCurve", &CounterInfoView::showCurve);
        f.Add("hideCurve", &CounterInfoView::hideCurve);
        f.Add("pivot", &CounterInfoView::pivot);
        f.Add("pivotOffset", &CounterInfoView::pivotOffset);
    }

    void Show() override;
    void Hide() override;

    // "[normal]value/total[-]", or, for a zero value, "[zero]0[-][normal]/total[-]".
    static std::string CounterText(int aValue, int aTotal, const std::string& aNormal,
                                   const std::string& aZero);
    // "[normal]value[-]", or "[zero]0[-]".
    static std::string ValueText(int aValue, const std::string& aNormal, const std::string& aZero);

protected:
    void OnFreeing() override;
    // Bounces an icon's scale from 1.5 to 1 (only while the panel is active).
    void Bounce(platform::Sprite* aIcon, platform::Tween& aTween);

    platform::Tween _tweenAlpha;
    platform::Tween _tweenRotation;
    platform::Tween _tweenPosition;
};

}  // namespace quarrow
