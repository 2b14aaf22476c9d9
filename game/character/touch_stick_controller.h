#pragma once
// TouchStickController: the floating stick of the Menu scenario. It owns the TouchStickView (made
// from "UI/TouchStickView/TouchStickView" under the UI root when the controller joins the engine) and
// is how the rest of the game talks to the stick: the movement system reads Direction, the lobby
// enables it and arms the one-shot touch that starts play, starting play makes it visible, and a
// restart disables, hides and resets it.

#include <functional>

#include "framework/core/system_interfaces.h"
#include "game/shell/i_controller.h"
#include "game/ui/i_touch_stick.h"
#include "platform/core/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/ui/ui_root.h"

namespace quarrow {

class TouchStickView;

class TouchStickController : public IController, public moxwork::core::ISystem, public ITouchStick {
public:
    static constexpr const char* kViewPath = "UI/TouchStickView/TouchStickView";

    // The UI root the view goes under (filled by injection; found in the scene when left empty).
    platform::UIRoot* UiRoot = nullptr;

    static void DeclareFields(platform::Fields<TouchStickController>& f) {
        f.Add("UiRoot", &TouchStickController::UiRoot).Inject();
    }

    // The stick's axis: length 0..1 along the drag, zero while released.
    platform::Vector2 Direction() const;
    // Degrees of the axis, atan2(y, x).
    float Angle() const;
    // How far the knob is out, 0..1.
    float Force() const;
    bool IsTouched() const;
    float StickOffset() const;
    TouchStickController* SetStickOffset(float aOffset);

    void Show() override;
    void Hide() override;
    bool IsViewActive() const override;
    bool HasView() const override { return static_cast<bool>(_view); }
    TouchStickController* Reset() override;
    // Disabling also resets the stick (axis zero at once, not touched).
    TouchStickController* SetEnable(bool aEnabled) override;
    // Fades the ring and the knob in (to their alpha) or out.
    TouchStickController* SetVisible(bool aVisible) override;
    // One-shot callbacks, each replacing the previous one.
    TouchStickController* OnTouch(std::function<void()> aCallback) override;
    TouchStickController* OnRelease(std::function<void()> aCallback);

    TouchStickView* View() const;

    void AddedToEngine() override;
    void RemovedFromEngine() override;

private:
    platform::Ref<TouchStickView> _view;
};

}  // namespace quarrow
