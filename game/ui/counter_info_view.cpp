/*
 * Shows and hides a counter panel with tweens and builds its coloured text. Show and Hide share
 * three tween members, and each kills the ones it is about to replace so that two animations never
 * write the same property. The caller gets the hidden report through OnHide, which runs when the
 * fade-out completes. The text helpers are static and depend only on their arguments.
 */
#include "game/ui/counter_info_view.h"

#include "framework/utils/format.h"
#include "platform/core/game_object.h"
#include "platform/tween/tween_manager.h"

namespace quarrow {

namespace {
// Applies the curve set on the panel, or the given ease when that curve is empty. It changes the
// tween passed in and returns that same tween.
platform::Tween& Eased(platform::Tween& aTween, const platform::AnimationCurve& aCurve,
                       platform::Ease aFallback) {
    if (aCurve.Empty()) {
        aTween.SetEase(aFallback);
    } else {
        aTween.SetEase(aCurve);
    }
    return aTween;
}
}  // namespace

std::string CounterInfoView::CounterText(int aValue, int aTotal, const std::string& aNormal,
                                         const std::string& aZero) {
    // With the default colours, 3 of 5 gives "[333333]3/5[-]". Zero needs two colour spans,
    // "[FA5C5C]0[-][333333]/5[-]", so that only the count stands out.
    if (aValue != 0) return moxwork::utils::Format("[{0}]{1}/{2}[-]", aNormal, aValue, aTotal);
    return moxwork::utils::Format("[{0}]{1}[-][{2}]/{3}[-]", aZero, aValue, aNormal, aTotal);
}

std::string CounterInfoView::ValueText(int aValue, const std::string& aNormal, const std::string& aZero) {
    return moxwork::utils::Format("[{0}]{1}[-]", aValue == 0 ? aZero : aNormal, aValue);
}

void CounterInfoView::OnFreeing() {
    _tweenAlpha.Kill();
    _tweenRotation.Kill();
    _tweenPosition.Kill();
}

void CounterInfoView::Show() {
    SetActive(true);
    // A hide that is still rising would overwrite the pivot's reset position, so it is killed
    // before the reset.
    _tweenPosition.Kill();
    platform::Transform* p = pivot.Get();
    if (p) p->SetLocalPosition({0.0f, pivotOffset, 0.0f});
    _tweenAlpha.Kill();
    _tweenAlpha = platform::tween::FromTo([this](float a) { SetAlpha(a); }, 0.0f, 1.0f, 0.25f)
                      .SetLink(platform::Ref<platform::Object>(gameObject()));
    Eased(_tweenAlpha, showCurve, platform::Ease::OutBack);
    _tweenRotation.Kill();
    if (p) {
        platform::Ref<platform::Transform> ref(p);
        _tweenRotation = platform::tween::FromTo(
                             [ref](float aAngle) {
                                 // The pivot is looked up again on each step, and the step is
                                 // skipped when it is gone.
                                 if (platform::Transform* t = ref.Get())
                                     t->SetLocalEulerAngles({0.0f, 0.0f, aAngle});
                             },
                             -45.0f, 0.0f, 0.25f)
                             .SetLink(platform::Ref<platform::Object>(gameObject()));
        Eased(_tweenRotation, showCurve, platform::Ease::OutBack);
    }
}

void CounterInfoView::Hide() {
    _tweenPosition.Kill();
    if (platform::Transform* p = pivot.Get()) {
        platform::Ref<platform::Transform> ref(p);
        // Both ends are read from the pivot when Hide is called. From the default offset of 68 it
        // rises to 98; after an interrupted hide it would start from wherever it stands.
        _tweenPosition =
            platform::tween::FromTo(
                [ref](const platform::Vector3& aPosition) {
                    if (platform::Transform* t = ref.Get()) t->SetLocalPosition(aPosition);
                },
                p->localPosition(), p->localPosition() + platform::Vector3(0.0f, 30.0f, 0.0f), 0.25f)
                .SetLink(platform::Ref<platform::Object>(gameObject()));
        Eased(_tweenPosition, hideCurve, platform::Ease::InSine);
    }
    _tweenAlpha.Kill();
    // The fade starts from the current alpha rather than from 1, so hiding a half-shown panel does
    // not flash it to full.
    _tweenAlpha =
        platform::tween::To([this] { return Alpha(); }, [this](float a) { SetAlpha(a); }, 0.0f, 0.25f)
            .SetLink(platform::Ref<platform::Object>(gameObject()))
            .OnComplete([this] { OnHide(); });
    Eased(_tweenAlpha, hideCurve, platform::Ease::InSine);
}

void CounterInfoView::Bounce(platform::Sprite* aIcon, platform::Tween& aTween) {
    // On a null icon or an inactive panel the caller's tween is left as it was. Otherwise it is
    // killed and replaced, so quick changes restart the bounce at 1.5 instead of stacking.
    if (!aIcon || !gameObject()->activeInHierarchy()) return;
    aTween.Kill();
    platform::Ref<platform::Transform> ref(aIcon->transform());
    aTween = platform::tween::FromTo(
                 [ref](float aScale) {
                     if (platform::Transform* t = ref.Get()) t->SetLocalScale(platform::Vector3(aScale));
                 },
                 1.5f, 1.0f, 0.5f)
                 .SetEase(platform::Ease::OutBack)
                 .SetLink(platform::Ref<platform::Object>(aIcon->gameObject()));
}

}  // namespace quarrow
