/*
 * Owns the touch stick's view and passes the game's calls on to it. The view is created when the
 * controller joins the engine and destroyed when it leaves. While there is no view, readings are
 * zero or false and commands are dropped, callbacks included, so callbacks have to be set after
 * joining.
 */
#include "game/character/touch_stick_controller.h"

#include <cmath>

#include "framework/inject/mox_inject.h"
#include "framework/utils/a.h"
#include "game/character/touch_stick_view.h"
#include "game/shell/object_factory.h"
#include "platform/core/world.h"
#include "platform/ui/ui_root.h"

namespace quarrow {

using moxwork::utils::A;

void TouchStickController::AddedToEngine() {
    try {
        moxwork::inject::MoxInject::Inject(this);
    } catch (const std::exception&) {
        // Without the game's injector (tools, tests) the scene's UI root is used.
    }
    if (!UiRoot) UiRoot = platform::UIRoot::FindScreenRoot();
    A::Assert(!UiRoot, "No UI root to put the touch stick under.", "[TouchStickController]");
    _view = ObjectFactory::Create<TouchStickView>(kViewPath, UiRoot ? UiRoot->transform() : nullptr);
}

void TouchStickController::RemovedFromEngine() {
    if (_view) platform::Destroy(_view->gameObject());
    _view = nullptr;
}

TouchStickView* TouchStickController::View() const {
    return _view.Get();
}

platform::Vector2 TouchStickController::Direction() const {
    return _view ? _view->axis() : platform::Vector2(0.0f);
}

// Converts radians to degrees, so an axis of (0, 1) gives 90. A released stick gives 0, the same
// as one held to the right.
float TouchStickController::Angle() const {
    const platform::Vector2 d = Direction();
    return std::atan2(d.y, d.x) * 57.29578f;
}

// Follows the knob, not the axis: after a release it falls away as the knob glides home, while
// Direction is zero at once. A dist of 55 with radius 110 gives 0.5.
float TouchStickController::Force() const {
    if (!_view || _view->radius <= 0.0f) return 0.0f;
    return _view->dist() / _view->radius;
}

bool TouchStickController::IsTouched() const {
    return _view && _view->isTouched();
}

float TouchStickController::StickOffset() const {
    return _view ? _view->stickOffset : 0.0f;
}

TouchStickController* TouchStickController::SetStickOffset(float aOffset) {
    if (_view) _view->SetStickOffset(aOffset);
    return this;
}

void TouchStickController::Show() {
    if (_view) _view->Show();
}

void TouchStickController::Hide() {
    if (_view) _view->Hide();
}

bool TouchStickController::IsViewActive() const {
    return _view && _view->isVisible();
}

TouchStickController* TouchStickController::Reset() {
    if (_view) _view->Reset();
    return this;
}

TouchStickController* TouchStickController::SetEnable(bool aEnabled) {
    if (!_view) return this;
    _view->SetEnabled(aEnabled);
    // A disabled view ignores drags, so without the reset the last axis would stay in force until
    // the finger lifts.
    if (!aEnabled) _view->Reset();
    return this;
}

TouchStickController* TouchStickController::SetVisible(bool aVisible) {
    if (_view) _view->SetVisible(aVisible);
    return this;
}

TouchStickController* TouchStickController::OnTouch(std::function<void()> aCallback) {
    if (_view) _view->OnTouch(std::move(aCallback));
    return this;
}

TouchStickController* TouchStickController::OnRelease(std::function<void()> aCallback) {
    if (_view) _view->OnRelease(std::move(aCallback));
    return this;
}

}  // namespace quarrow
