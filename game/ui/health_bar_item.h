#pragma once
// HealthBarItem: one small health bar. The fill shows the value at once; a white trail behind it runs
// down to the new value over fillDuration, so each hit reads. A player's bar blinks its background
// while the value is below activateBlinkPercent of the maximum; an enemy's never blinks.
//
// Widths: fill = offset + round(width * value / max), trail = offset + round(width * shown / max).

#include <string>
#include <vector>

#include "game/ui/ui_element.h"
#include "platform/core/animation_curve.h"
#include "platform/core/enum_names.h"
#include "platform/core/fields.h"
#include "platform/ui/sprite.h"

namespace quarrow {

enum class HealthBarKind : int { Player = 0, Enemy = 1 };

class HealthBarItem : public UIElement {
    QUARROW_TYPE(HealthBarItem, UIElement)
public:
    struct VisualItem {
        HealthBarKind kind = HealthBarKind::Player;
        std::string spriteName;
        static void DeclareFields(platform::Fields<VisualItem>& f) {
            f.Add("kind", &VisualItem::kind);
            f.Add("spriteName", &VisualItem::spriteName);
        }
    };

    float offset = 16.0f;
    float width = 168.0f;
    platform::Ref<platform::Sprite> background;
    platform::Ref<platform::Sprite> fill;
    platform::Ref<platform::Sprite> previousFill;
    float fillDuration = 0.25f;
    platform::AnimationCurve fillCurve;
    float activateBlinkPercent = 0.2f;
    float blinkInterval = 0.25f;
    platform::Color defaultColor = platform::Color::White();
    std::vector<platform::Color> blinkColors;
    std::vector<VisualItem> visuals;

    static void DeclareFields(platform::Fields<HealthBarItem>& f);

    HealthBarKind Kind() const { return _kind; }
    void SetKind(HealthBarKind aKind);
    float Value() const { return _value; }
    void SetValue(float aValue);
    // Value and trail at aValue at once, no blinking (a bar handed to a new owner).
    void ResetValue(float aValue);
    float ShownValue() const { return _shown; }
    float MaxValue() const { return _maxValue; }
    void SetMaxValue(float aMax);
    bool IsBlinking() const { return _isBlinking; }
    bool IsAnimating() const { return _isAnimate; }

    void Update() override;

private:
    void Redraw();

    HealthBarKind _kind = HealthBarKind::Player;
    float _value = 1.0f;
    float _shown = 1.0f;
    float _previous = 1.0f;
    float _maxValue = 1.0f;
    float _clock = 0.0f;
    bool _isAnimate = false;
    bool _isBlinking = false;
    int _blinkIndex = 0;
    float _blinkTimer = 0.0f;
};

}  // namespace quarrow

QUARROW_ENUM_NAMES(quarrow::HealthBarKind, {quarrow::HealthBarKind::Player, "Player"},
                   {quarrow::HealthBarKind::Enemy, "Enemy"})
