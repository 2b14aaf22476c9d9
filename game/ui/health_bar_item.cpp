/*
 * Draws one bar from two numbers: the value, which sets the fill width at once, and the shown
 * value, which sets the trail's width. SetValue starts a trail run that Update carries on frame by
 * frame, while ResetValue moves both numbers together and stops trail and blinking. Blinking is
 * decided when a value is set, not when the maximum or the kind changes.
 */
#include "game/ui/health_bar_item.h"

#include "platform/core/time.h"

namespace quarrow {

void HealthBarItem::DeclareFields(platform::Fields<HealthBarItem>& f) {
    f.Add("offset", &HealthBarItem::offset);
    f.Add("width", &HealthBarItem::width);
    f.Add("background", &HealthBarItem::background);
    f.Add("fill", &HealthBarItem::fill);
    f.Add("previousFill", &HealthBarItem::previousFill);
    f.Add("fillDuration", &HealthBarItem::fillDuration);
    f.Add("fillCurve", &HealthBarItem::fillCurve);
    f.Add("activateBlinkPercent", &HealthBarItem::activateBlinkPercent);
    f.Add("blinkInterval", &HealthBarItem::blinkInterval);
    f.Add("defaultColor", &HealthBarItem::defaultColor);
    f.Add("blinkColors", &HealthBarItem::blinkColors);
    f.Add("visuals", &HealthBarItem::visuals);
}

void HealthBarItem::SetKind(HealthBarKind aKind) {
    _kind = aKind;
    if (background) background->SetColor(defaultColor);
    if (fill) {
        // The first entry of the kind wins; with no match the fill keeps its present sprite.
        for (const VisualItem& v : visuals) {
            if (v.kind == aKind) {
                fill->SetSprite(v.spriteName);
                break;
            }
        }
    }
}

void HealthBarItem::SetMaxValue(float aMax) {
    // Keeps the maximum above zero, because SetValue divides by it.
    _maxValue = aMax > 0.0f ? aMax : 1.0f;
    Redraw();
}

void HealthBarItem::SetValue(float aValue) {
    // The threshold is a fraction despite its name: with 0.2 and a maximum of 1, a value of 0.19
    // blinks and 0.25 does not.
    _isBlinking = _kind == HealthBarKind::Player && aValue / _maxValue < activateBlinkPercent;
    if (!_isBlinking && background) background->SetColor(defaultColor);
    // The trail starts from the value held before this call, so it must be saved before being
    // overwritten.
    _previous = _value;
    _value = aValue;
    _clock = 0.0f;
    _isAnimate = true;
    Redraw();
}

void HealthBarItem::ResetValue(float aValue) {
    _value = _shown = _previous = aValue;
    _isAnimate = false;
    _isBlinking = false;
    if (background) background->SetColor(defaultColor);
    Redraw();
}

void HealthBarItem::Redraw() {
    const float max = _maxValue > 0.0f ? _maxValue : 1.0f;
    // With offset 16, width 168 and maximum 1, a value of 0.5 gives 16 + 84 = 100.
    if (fill) fill->width = offset + static_cast<float>(RoundToEven(width * _value / max));
    if (previousFill) previousFill->width = offset + static_cast<float>(RoundToEven(width * _shown / max));
}

void HealthBarItem::Update() {
    const float dt = platform::Time::deltaTime();
    if (_isAnimate) {
        _clock += dt;
        // A duration of zero or less finishes on this frame and avoids the division; 0.125 s into
        // 0.25 s gives 0.5.
        const float t = fillDuration > 0.0f ? _clock / fillDuration : 1.0f;
        _shown = _previous + (_value - _previous) * EvaluateOrLinear(fillCurve, t);
        if (t >= 1.0f) {
            // Lands exactly on the value, whatever the curve gives at or past its end.
            _shown = _value;
            _isAnimate = false;
        }
        Redraw();
    }
    // An empty colour list must be kept out, as the index below is taken modulo its size.
    if (_isBlinking && !blinkColors.empty()) {
        _blinkTimer -= dt;
        if (_blinkTimer <= 0.0f) {
            _blinkTimer = blinkInterval;
            // The index advances before it is used, so with two colours the first change from the
            // initial index 0 shows colour 1.
            _blinkIndex = (_blinkIndex + 1) % static_cast<int>(blinkColors.size());
            if (background) background->SetColor(blinkColors[static_cast<size_t>(_blinkIndex)]);
        }
    }
}

}  // namespace quarrow
