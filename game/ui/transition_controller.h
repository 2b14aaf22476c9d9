#pragma once
// TransitionController: owns the curtain (TransitionView) of the Menu scenario. Every level change
// happens behind it: show, change the level while it covers the screen, hide.

#include <functional>

#include "framework/core/system_interfaces.h"
#include "game/shell/i_controller.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace quarrow {

class TransitionView;

class TransitionController : public IController, public moxwork::core::ISystem {
public:
    static constexpr const char* kViewPath = "UI/TransitionView/TransitionView";

    platform::Event<> EventShowComplete;
    platform::Event<> EventHideComplete;

    // The UI root the view goes under (filled by injection; found in the scene when left empty).
    platform::Ref<platform::GameObject> UiRoot;

    void Show() override { Show(0.0f); }
    TransitionController* Show(float aDelay);
    void Hide() override;
    // The curtain at full alpha at once, without events or callbacks.
    TransitionController* ShowImmediately();
    TransitionController* OnShowComplete(std::function<void()> aCallback);
    TransitionController* OnHideComplete(std::function<void()> aCallback);
    void ShowPreloader(bool aVisible);
    void ShowPreloaderImmediately(bool aVisible);

    TransitionView* View() const;
    bool IsViewActive() const override;
    bool HasView() const override { return static_cast<bool>(_view); }

    void AddedToEngine() override;
    void RemovedFromEngine() override;

private:
    void ShowFinished();
    void HideFinished();
    void SetPreloaderVisible(bool aVisible, bool aAnimate);

    platform::Ref<TransitionView> _view;
    platform::Callback<> _finishShowingCallback;
    platform::Callback<> _finishHidingCallback;
};

}  // namespace quarrow
