#pragma once
// UIButton: the toolkit's button. It marks its widget as a pointer target and, while it has a tween
// target, tints that widget towards the hover, pressed or disabled colour. Clearing the tween target
// switches the colour tweens off (components that animate the button themselves do that).

#include "platform/core/fields.h"
#include "platform/core/ref.h"
#include "platform/tween/tween.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/widget.h"

namespace platform {

class UIButton final : public Component, public IPointerHandler {
    QUARROW_TYPE(UIButton, Component)
public:
    Ref<Widget> tweenTarget;
    Color hover{0.88f, 0.88f, 0.88f, 1.0f};
    Color pressed{0.72f, 0.72f, 0.72f, 1.0f};
    Color disabledColor{0.5f, 0.5f, 0.5f, 1.0f};
    float duration = 0.2f;
    bool isEnabled = true;

    static void DeclareFields(Fields<UIButton>& f) {
        f.Add("tweenTarget", &UIButton::tweenTarget);
        f.Add("hover", &UIButton::hover);
        f.Add("pressed", &UIButton::pressed);
        f.Add("disabledColor", &UIButton::disabledColor);
        f.Add("duration", &UIButton::duration);
        f.Add("isEnabled", &UIButton::isEnabled);
    }

    // The tween target's colour when nothing happens to it (read when the target is first used).
    const Color& defaultColor() const { return _default; }
    void SetEnabled(bool aEnabled);
    // Drops the tween target (and any colour tween running on it).
    void ClearTweenTarget();

    void OnPointerOver(const PointerEvent& aEvent) override;
    void OnPointerOut(const PointerEvent& aEvent) override;
    void OnPointerPress(const PointerEvent& aEvent) override;
    void OnPointerRelease(const PointerEvent& aEvent) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void TweenTo(const Color& aColor);
    Color _default = Color::White();
    bool _hasDefault = false;
    bool _over = false;
    Tween _tween;
};

}  // namespace platform
