#pragma once
// UIButtonTrigger: the game's button. It turns the toolkit's pointer reports on its widget into events,
// shrinks while pressed and springs back when released, and shows a disabled state (half alpha, no
// events, its scale animation stopped) and a loading state (spinner instead of the icon). A button
// disabled while it is held down springs back to its full size at once.

#include <string>

#include "game/ui/preloader_view.h"
#include "platform/core/event.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"
#include "platform/tween/tween.h"
#include "platform/ui/label.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/sprite.h"

namespace quarrow {

class UIButtonTrigger : public platform::Component, public platform::IPointerHandler {
    QUARROW_TYPE(UIButtonTrigger, platform::Component)
public:
    platform::Event<> EventOver;
    platform::Event<> EventOut;
    platform::Event<> EventDown;
    platform::Event<> EventUp;
    platform::Event<> EventClick;

    bool isAnimate = true;
    // The pooled sound a click plays ("" for none).
    std::string clickSound = "snd_click";
    platform::Ref<platform::Label> label;
    platform::Ref<PreloaderView> preloader;
    platform::Ref<platform::Sprite> icon;

    static void DeclareFields(platform::Fields<UIButtonTrigger>& f);

    virtual void Initialize();

    bool IsLoading() const { return _isLoading; }
    void SetIsLoading(bool aLoading);
    bool IsDisabled() const { return _isDisabled; }
    void SetIsDisabled(bool aDisabled);
    float Alpha();
    void SetAlpha(float aAlpha);
    float Scale() const;
    void SetScale(float aScale);
    platform::Widget* Widget();
    bool Active() const { return _isActive; }
    void SetActive(bool aActive);
    std::string Caption() const;
    void SetCaption(std::string_view aCaption);

    void OnPointerOver(const platform::PointerEvent& aEvent) override;
    void OnPointerOut(const platform::PointerEvent& aEvent) override;
    void OnPointerPress(const platform::PointerEvent& aEvent) override;
    void OnPointerRelease(const platform::PointerEvent& aEvent) override;
    void OnPointerClick(const platform::PointerEvent& aEvent) override;

    // The running press or release tween (tests look at it).
    const platform::Tween& pressTween() const { return _tween; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void RefreshVisual();
    void TweenScale(float aScale, float aDuration);

    platform::Tween _tween;
    bool _isActive = true;
    bool _isDisabled = false;
    bool _isLoading = false;
    // Pressed and not yet released: disabling it then lets it spring back, since the release that
    // would have done so is ignored while disabled.
    bool _isPressed = false;
    platform::Ref<platform::Widget> _widget;
    bool _isInitialized = false;
};

}  // namespace quarrow
