#pragma once
// PopupNotifyController: the one-line notification over the screens ("The prisoners are getting
// restless!"). SetDescription sets the message; Show runs the view's sequence, after which the view
// deactivates itself. A Show while a message is up changes nothing but its text.

#include <string_view>

#include "framework/core/system_interfaces.h"
#include "game/shell/i_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace quarrow {

class PopupNotifyView;

class PopupNotifyController : public IController, public moxwork::core::ISystem {
public:
    static constexpr const char* kViewPath = "UI/PopupNotifyView/PopupNotifyView";
    static constexpr const char* kSender = "[PopupNotifyController]";

    platform::Ref<platform::GameObject> UiRoot;

    void AddedToEngine() override;
    void RemovedFromEngine() override;

    PopupNotifyController* SetDescription(std::string_view aText);
    void Show() override;
    // The view hides itself when its sequence ends.
    void Hide() override {}
    bool IsViewActive() const override;
    PopupNotifyView* View() const { return _view.Get(); }

private:
    platform::Ref<PopupNotifyView> _view;
};

}  // namespace quarrow
