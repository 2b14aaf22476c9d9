#pragma once
// FlyingLabel: a short text ("+1") that pops up over a point of the world, rises and fades away. A
// label of a kind ("Coin", "Default") is reused from its controller's pool; while it shows, a new value
// of the same kind close by is merged into it instead of popping a second one.

#include <string>

#include "game/ui/ui_element.h"
#include "platform/core/fields.h"
#include "platform/tween/tween.h"
#include "platform/ui/label.h"

namespace moxwork::core {
class MoxEntity;
}

namespace quarrow {

class FlyingLabel : public UIElement {
    QUARROW_TYPE(FlyingLabel, UIElement)
public:
    std::string kind = "Default";
    float initialLifeTime = 1.0f;
    // Virtual pixels per second upwards.
    float flyingSpeed = 10.0f;
    std::string prefix;
    std::string postfix;
    // The text; the label on this object (or below it) when left empty.
    platform::Ref<platform::Label> label;

    static void DeclareFields(platform::Fields<FlyingLabel>& f) {
        f.Add("kind", &FlyingLabel::kind);
        f.Add("initialLifeTime", &FlyingLabel::initialLifeTime);
        f.Add("flyingSpeed", &FlyingLabel::flyingSpeed);
        f.Add("prefix", &FlyingLabel::prefix);
        f.Add("postfix", &FlyingLabel::postfix);
        f.Add("label", &FlyingLabel::label);
    }

    int Value() const { return _value; }
    // Stores it and shows prefix + value + postfix.
    void SetValue(int aValue);
    std::string Text() const;
    void SetText(std::string_view aText);

    // Visible and not free for its life: fades in over 0.5 s (out-circ), scales in over 0.25 s
    // (out-back).
    void Show();
    // Free at once; fades out over 1 s (in-cubic), then inactive and invisible.
    void Hide();

    float LifeTime() const { return _lifeTime; }
    void SetLifeTime(float aSeconds) { _lifeTime = aSeconds; }
    bool IsVisible() const { return _isVisible; }
    bool IsFree() const { return _isFree; }
    const platform::Vector3& WorldPosition() const { return _worldPosition; }
    void SetWorldPosition(const platform::Vector3& aWorld) { _worldPosition = aWorld; }
    moxwork::core::MoxEntity* Entity() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int _value = 0;
    float _lifeTime = 0.0f;
    bool _isVisible = false;
    bool _isFree = true;
    platform::Vector3 _worldPosition{0.0f};
    platform::Tween _tweenAlpha;
    platform::Tween _tweenScale;
};

}  // namespace quarrow
