/*
 * Turns one finger's press, drag and release into a stick axis and moves the base and knob to
 * match. The first Update runs InitializeView, which finds the resize handler that a press
 * requires. _axis is the output and drops to zero at release, while _dist and _knobPosition shrink
 * over the following frames. ReturnToRest is the shared way back for release, reset, resize and a
 * changed offset. Separate tweens drive the view's alpha, the two sprites' alphas and the base's
 * position.
 */
#include "game/character/touch_stick_view.h"

#include <algorithm>
#include <cmath>

#include "framework/inject/mox_inject.h"
#include "game/ui/resize_screen_handler.h"
#include "game/ui/ui_tween_extensions.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/render/screen.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_event_listener.h"
#include "platform/ui/widget.h"

namespace quarrow {

using platform::Vector2;
using platform::Vector3;

void TouchStickView::DeclareFields(platform::Fields<TouchStickView>& f) {
    f.Add("container", &TouchStickView::container);
    f.Add("sprStick", &TouchStickView::sprStick);
    f.Add("sprBackground", &TouchStickView::sprBackground);
    f.Add("touchArea", &TouchStickView::touchArea);
    f.Add("radius", &TouchStickView::radius);
    f.Add("maxAlpha", &TouchStickView::maxAlpha);
    f.Add("stickOffset", &TouchStickView::stickOffset);
    f.Add("ResizeScreenHandler", &TouchStickView::_injectedResize).Inject();
}

void TouchStickView::Awake() {
    UIElement::Awake();
    platform::Widget* area = touchArea ? touchArea.Get() : Widget();
    if (!area) return;
    platform::UIEventListener* listener = platform::UIEventListener::Get(area->gameObject());
    listener->EventPress.Subscribe([this](const platform::PointerEvent& e) { PressHandler(e); });
    listener->EventDrag.Subscribe([this](const platform::PointerEvent& e) { DragHandler(e); });
    listener->EventRelease.Subscribe([this](const platform::PointerEvent& e) { ReleaseHandler(e); });
}

void TouchStickView::OnDestroy() {
    _tweenAlpha.Kill();
    _tweenStickAlpha.Kill();
    _tweenBackgroundAlpha.Kill();
    _tweenPosition.Kill();
    // The subscription's callback captures this, so it must end with the view; _resize reads null
    // when the handler went first.
    if (ResizeScreenHandler* resize = _resize.Get(); resize && _resizeSubscription) {
        resize->EventResized.Unsubscribe(_resizeSubscription);
    }
}

Vector2 TouchStickView::UiSize() const {
    if (_resize) return Vector2(_resize->Width(), _resize->Height());
    return Vector2(static_cast<float>(platform::Screen::kDesignWidth),
                   static_cast<float>(platform::Screen::kDesignHeight));
}

Vector3 TouchStickView::RestPosition() const {
    const float h = UiSize().y;
    // A UI height of 1280 with stickOffset 0.2 gives 256 - 640 = -384, measured from the centre.
    return Vector3(0.0f, stickOffset * h - h * 0.5f, 0.0f);
}

void TouchStickView::InitializeView() {
    if (_initialized) return;
    try {
        moxwork::inject::MoxInject::InjectMono(this);
    } catch (const std::exception&) {
        // Outside the game (tools, tests) there may be no injector: the scene's handler will do.
    }
    _resize = _injectedResize ? _injectedResize
                              : platform::World::Current().FindObjectOfType<ResizeScreenHandler>(true);
    if (_resize) {
        _resizeSubscription = _resize->EventResized.Subscribe([this](Vector2, float) {
            // A resize during a touch leaves the base under the finger; the later return works out
            // the rest place from the new size.
            if (!_isTouched) ReturnToRest();
        });
    }
    // Set before Reset and ReturnToRest, which skip their work on an uninitialized view.
    _initialized = true;
    if (sprStick) sprStick->SetAlpha(maxAlpha);
    if (sprBackground) sprBackground->SetAlpha(maxAlpha);
    _knobPosition = Vector3(0.0f);
    PlaceKnob();
    Reset();
    ReturnToRest();
}

void TouchStickView::PlaceKnob() {
    if (sprStick) sprStick->transform()->SetLocalPosition(_knobPosition);
}

void TouchStickView::PressHandler(const platform::PointerEvent& aEvent) {
    if (!_isEnabled || !_resize) return;
    if (_isTouched) return;
    _tweenAlpha.Kill();
    // A return still under way would pull the base from under the finger.
    _tweenPosition.Kill();
    const Vector2 ui = UiSize();
    const float sw = static_cast<float>(std::max(1, platform::Screen::width()));
    const float sh = static_cast<float>(std::max(1, platform::Screen::height()));
    // Screen pixels to centred UI units: x = 270 on a 1080 wide screen with a 720 wide UI gives
    // 180 - 360 = -180.
    const Vector3 at(aEvent.position.x / sw * ui.x - ui.x * 0.5f, aEvent.position.y / sh * ui.y - ui.y * 0.5f,
                     0.0f);
    if (container) container->transform()->SetLocalPosition(at);
    _isTouched = true;
    _touchId = aEvent.touchId;
    _drag = Vector2(0.0f);
    // The knob starts under the finger with the base.
    _dist = 0.0f;
    _knobPosition = Vector3(0.0f);
    PlaceKnob();
    if (_isVisible && _isEnabled) {
        _tweenAlpha =
            UIWidgetExtension::DoAlpha(Widget(), kTouchAlpha, 0.25f).SetEase(platform::Ease::OutCubic);
    }
    EventTouch.Raise();
    _touchCallback.Invoke();
}

void TouchStickView::DragHandler(const platform::PointerEvent& aEvent) {
    if (!_isEnabled || !_isTouched || aEvent.touchId != _touchId) return;
    const float sw = static_cast<float>(std::max(1, platform::Screen::width()));
    // Both components by the width's ratio, so that the knob's travel is the same in x and y.
    _drag += aEvent.delta * (UiSize().x / sw);
    const float angle = std::atan2(_drag.y, _drag.x);
    // _drag keeps the unclamped travel, so a finger that went past radius must come back within it
    // before the knob moves inwards. With radius 110, a drag of (33, 44) has length 55 and gives
    // the axis (0.3, 0.4); a drag of (300, 0) gives (1, 0).
    _dist = std::min(glm::length(_drag), radius);
    _knobPosition = Vector3(_dist * std::cos(angle), _dist * std::sin(angle), 0.0f);
    PlaceKnob();
    _axis = radius > 0.0f ? Vector2(_knobPosition.x, _knobPosition.y) / radius : Vector2(0.0f);
}

void TouchStickView::ReleaseHandler(const platform::PointerEvent& aEvent) {
    if (aEvent.touchId != _touchId) return;
    Release();
}

void TouchStickView::Release() {
    _isTouched = false;
    // The touch state is cleared before the event and the callback run, so listeners see an
    // untouched stick with a zero axis.
    ReturnToRest();
    if (_isVisible && _isEnabled) {
        _tweenAlpha.Kill();
        _tweenAlpha =
            UIWidgetExtension::DoAlpha(Widget(), kReleaseAlpha, 0.5f).SetEase(platform::Ease::InCubic);
    }
    EventRelease.Raise();
    _releaseCallback.Invoke();
}

void TouchStickView::ReturnToRest() {
    _axis = Vector2(0.0f);
    _isTouched = false;
    if (!_initialized || !container) return;
    _tweenPosition.Kill();
    _tweenPosition = UIWidgetExtension::DoPosition(container.Get(), RestPosition(), 0.25f)
                         .SetEase(platform::Ease::OutCubic);
}

void TouchStickView::SetStickOffset(float aOffset) {
    stickOffset = aOffset;
    // This also ends a running touch, so a finger still down has to press again to drag.
    ReturnToRest();
}

TouchStickView* TouchStickView::Show() {
    if (_isVisible) return this;
    _isVisible = true;
    ReturnToRest();
    _tweenAlpha.Kill();
    _tweenAlpha =
        UIWidgetExtension::DoAlpha(Widget(), 1.0f, 0.1f).SetDelay(0.2f).SetEase(platform::Ease::OutCubic);
    return this;
}

TouchStickView* TouchStickView::Hide() {
    if (!_isVisible) return this;
    // Cleared before Release, which would otherwise start the dimming fade on a view that is being
    // hidden.
    _isVisible = false;
    Release();
    _tweenAlpha.Kill();
    _tweenAlpha = UIWidgetExtension::DoAlpha(Widget(), 0.0f, 0.1f).SetEase(platform::Ease::InCubic);
    return this;
}

// Unlike Release, this raises no event and calls no callback, and the knob jumps to the centre
// while the base glides.
void TouchStickView::Reset() {
    if (!_initialized) return;
    _dist = 0.0f;
    _knobPosition = Vector3(0.0f);
    PlaceKnob();
    _isTouched = false;
    ReturnToRest();
}

void TouchStickView::SetVisible(bool aVisible) {
    const float to = aVisible ? maxAlpha : 0.0f;
    _tweenStickAlpha.Kill();
    _tweenBackgroundAlpha.Kill();
    if (sprStick) _tweenStickAlpha = UISpriteExtension::DoAlpha(sprStick.Get(), to, 0.1f);
    if (sprBackground) _tweenBackgroundAlpha = UISpriteExtension::DoAlpha(sprBackground.Get(), to, 0.1f);
}

void TouchStickView::Update() {
    if (!_initialized) InitializeView();
    if (_isTouched) return;
    // Let go: the knob glides back to the centre while the axis already reads zero.
    const float dt = platform::Time::deltaTime();
    // The clamp keeps a long frame from overshooting the centre. At a frame time of 0.025 s a dist
    // of 100 loses a tenth and becomes 90. The knob is then scaled to that length, keeping its
    // direction; the length check avoids dividing by zero.
    _dist += (0.0f - _dist) * std::clamp(dt * kGlideRate, 0.0f, 1.0f);
    const float length = glm::length(_knobPosition);
    if (length > 1e-6f) {
        _knobPosition *= _dist / length;
        PlaceKnob();
    }
}

}  // namespace quarrow
