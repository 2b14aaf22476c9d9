/*
 * Gives views lazy access to their widget and transform, plus alpha, activation and anchoring
 * built on it. Widget() initializes on first use, so these calls work even before Awake. Without a
 * widget, alpha reads as 0 and writes or anchoring are skipped silently.
 */
#include "game/ui/ui_element.h"

#include <cmath>

#include "platform/core/game_object.h"

namespace quarrow {

int RoundToEven(float aValue) {
    // The default floating-point rounding mode rounds halves to even.
    return static_cast<int>(std::nearbyint(aValue));
}

float EvaluateOrLinear(const platform::AnimationCurve& aCurve, float aT) {
    if (aCurve.Empty()) return aT < 0.0f ? 0.0f : (aT > 1.0f ? 1.0f : aT);
    return aCurve.Evaluate(aT);
}

void UIElement::Awake() {
    Initialize();
}

void UIElement::Initialize() {
    if (_isInitialized) return;
    // The lookup is not repeated, so a widget added to the object after this point is not picked
    // up.
    _isInitialized = true;
    _t = transform();
    _widget = GetComponent<platform::Widget>();
}

platform::Widget* UIElement::Widget() {
    Initialize();
    return _widget.Get();
}

float UIElement::Alpha() {
    platform::Widget* w = Widget();
    return w ? w->alpha() : 0.0f;
}

void UIElement::SetAlpha(float aAlpha) {
    if (platform::Widget* w = Widget()) w->SetAlpha(aAlpha);
}

void UIElement::SetActive(bool aActive) {
    _active = aActive;
    gameObject()->SetActive(aActive);
}

void UIElement::SetAnchor(platform::GameObject* aTarget, float aLeft, float aTop, float aRight,
                          float aBottom) {
    platform::Widget* w = Widget();
    if (!w || !aTarget) return;
    // The widget takes its edges as left, bottom, right, top, each a relative point followed by an
    // offset, unlike this method's left, top, right, bottom. The relative points 0 and 1 tie each
    // edge to the target's matching side.
    w->SetAnchor(aTarget->transform(), 0.0f, RoundToEven(aLeft), 0.0f, RoundToEven(aBottom), 1.0f,
                 RoundToEven(aRight), 1.0f, RoundToEven(aTop));
}

void UIElement::SetAnchor(platform::GameObject* aTarget, platform::Vector2 aPosition, float aLeft, float aTop,
                          float aRight, float aBottom) {
    platform::Widget* w = Widget();
    if (!w || !aTarget) return;
    // Half the size is taken to either side of the position: a 100 by 40 widget at (10, 0) gets
    // offsets -40 and 60 across, -20 and 20 upwards.
    const float hw = w->width * 0.5f;
    const float hh = w->height * 0.5f;
    w->SetAnchor(aTarget->transform(), aLeft, RoundToEven(aPosition.x - hw), aBottom,
                 RoundToEven(aPosition.y - hh), aRight, RoundToEven(aPosition.x + hw), aTop,
                 RoundToEven(aPosition.y + hh));
}

}  // namespace quarrow
