#pragma once
// CashBar: the HUD's coin counter. Setting a new value rolls the shown number towards it (a lerp of
// animateSpeed per second that snaps when within half a coin); SetValue jumps at once. It slides in from
// above and fades when shown, and back out when hidden.

#include "game/ui/ui_element.h"
#include "platform/core/fields.h"
#include "platform/tween/tween.h"
#include "platform/ui/label.h"
#include "platform/ui/widget.h"

namespace quarrow {

class CashBar : public UIElement {
    QUARROW_TYPE(CashBar, UIElement)
public:
    platform::Ref<platform::Widget> container;
    platform::Ref<platform::Label> label;
    float animateSpeed = 5.0f;

    static void DeclareFields(platform::Fields<CashBar>& f) {
        f.Add("container", &CashBar::container);
        f.Add("label", &CashBar::label);
        f.Add("animateSpeed", &CashBar::animateSpeed);
    }

    // The target value; a change of more than 1e-5 starts the roll towards it.
    float Value() const { return _target; }
    void SetValueAnimated(float aValue);
    // Target and shown value at once.
    void SetValue(int aValue);
    // What the counter shows now.
    float DisplayValue() const { return _display; }
    bool IsAnimating() const { return _isAnimate; }

    void Show(bool aVisible);

    void Update() override;

protected:
    void OnDestroy() override;

private:
    void Refresh();

    float _target = 0.0f;
    float _display = 0.0f;
    bool _isAnimate = false;
    platform::Tween _tweenPosition;
    platform::Tween _tweenAlpha;
};

}  // namespace quarrow
