#pragma once
// TouchStickView: the floating stick. A press anywhere on its touch area (the whole screen) puts the
// base under the finger; dragging moves the knob up to radius from it, and the drag's direction,
// scaled so that a full deflection has length 1, is the stick's axis. Releasing it (only the finger
// that pressed counts) zeroes the axis at once, glides the knob back to the centre and returns the
// base to its rest place at the bottom of the screen. There is no dead zone.
//
// Alphas: the ring and the knob show at maxAlpha when the stick is made visible (SetVisible) and fade
// out when it is not; a shown view (Show) also brightens while touched and dims when let go.
// Positions are UI units, centre origin, y up; the base rests at stickOffset of the UI's height from
// the bottom, horizontally centred.

#include <functional>

#include "game/ui/ui_element.h"
#include "platform/core/event.h"
#include "platform/core/fields.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/tween/tween.h"
#include "platform/ui/pointer_event.h"

namespace platform {
class Sprite;
class Widget;
}  // namespace platform

namespace quarrow {

class ResizeScreenHandler;

class TouchStickView : public UIElement {
    QUARROW_TYPE(TouchStickView, UIElement)
public:
    static constexpr float kTouchAlpha = 0.75f;
    static constexpr float kReleaseAlpha = 0.1f;
    static constexpr float kGlideRate = 4.0f;

    // The stick base (ring and knob), moved to the finger.
    platform::Ref<platform::Widget> container;
    platform::Ref<platform::Sprite> sprStick;
    platform::Ref<platform::Sprite> sprBackground;
    // The widget whose presses start the stick; the view's own widget when empty.
    platform::Ref<platform::Widget> touchArea;
    float radius = 110.0f;
    float maxAlpha = 0.4f;
    float stickOffset = 0.2f;

    static void DeclareFields(platform::Fields<TouchStickView>& f);

    platform::Event<> EventTouch;
    platform::Event<> EventRelease;

    // The stick's output: the drag direction scaled by deflection (length 0..1), zero while released.
    platform::Vector2 axis() const { return _axis; }
    // The knob's distance from the base, 0..radius.
    float dist() const { return _dist; }
    platform::Vector3 knobPosition() const { return _knobPosition; }
    bool isTouched() const { return _isTouched; }
    bool isVisible() const { return _isVisible; }
    bool isEnabled() const { return _isEnabled; }
    bool isInitialized() const { return _initialized; }
    int touchId() const { return _touchId; }

    void SetEnabled(bool aEnabled) { _isEnabled = aEnabled; }
    void SetStickOffset(float aOffset);

    TouchStickView* Show();
    TouchStickView* Hide();
    void Reset();
    void SetVisible(bool aVisible);
    void OnTouch(std::function<void()> aCallback) { _touchCallback.Set(std::move(aCallback)); }
    void OnRelease(std::function<void()> aCallback) { _releaseCallback.Set(std::move(aCallback)); }

    // The toolkit's reports on the touch area (public so that tests may press without the toolkit).
    void PressHandler(const platform::PointerEvent& aEvent);
    void DragHandler(const platform::PointerEvent& aEvent);
    void ReleaseHandler(const platform::PointerEvent& aEvent);

    // The UI's size (from the resize handler, or the design size without one).
    platform::Vector2 UiSize() const;
    // Where the base rests.
    platform::Vector3 RestPosition() const;

    void Update() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void InitializeView();
    void Release();
    void ReturnToRest();
    void PlaceKnob();

    // Filled by injection; kept as a weak handle, since the handler may go first.
    ResizeScreenHandler* _injectedResize = nullptr;
    platform::Ref<ResizeScreenHandler> _resize;
    platform::Subscription _resizeSubscription;
    platform::Vector2 _axis{0.0f};
    float _dist = 0.0f;
    platform::Vector2 _drag{0.0f};
    platform::Vector3 _knobPosition{0.0f};
    bool _isTouched = false;
    bool _isVisible = false;
    bool _isEnabled = true;
    bool _initialized = false;
    int _touchId = 0;
    platform::Tween _tweenAlpha;
    platform::Tween _tweenStickAlpha;
    platform::Tween _tweenBackgroundAlpha;
    platform::Tween _tweenPosition;
    platform::Callback<> _touchCallback;
    platform::Callback<> _releaseCallback;
};

}  // namespace quarrow
