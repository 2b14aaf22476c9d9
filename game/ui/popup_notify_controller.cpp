/*
 * Owns a single notification view, created inactive when the system joins the engine and destroyed
 * when it leaves. Text goes in through SetDescription, Show wakes the view and starts its
 * sequence, and the view's EventComplete switches it off again. Without a view these calls do
 * nothing.
 */
#include "game/ui/popup_notify_controller.h"

#include "framework/utils/a.h"
#include "game/shell/object_factory.h"
#include "game/ui/popup_notify_view.h"
#include "platform/core/world.h"
#include "platform/ui/ui_root.h"

namespace quarrow {

using moxwork::utils::A;

void PopupNotifyController::AddedToEngine() {
    if (!UiRoot) {
        if (platform::UIRoot* root = platform::UIRoot::FindScreenRoot()) UiRoot = root->gameObject();
    }
    // Assert takes the condition that signals the failure, not the one that should hold.
    A::Assert(!UiRoot, "No UI root to put the notification under.", kSender);
    _view = ObjectFactory::Create<PopupNotifyView>(kViewPath, UiRoot ? UiRoot->transform() : nullptr);
    PopupNotifyView* view = _view.Get();
    if (!view) return;
    view->SetAnchor(UiRoot.Get(), -10.0f, 10.0f, 10.0f, -10.0f);
    view->SetActive(false);
    view->EventComplete.Subscribe(this, [this] {
        if (PopupNotifyView* v = _view.Get()) v->SetActive(false);
    });
}

void PopupNotifyController::RemovedFromEngine() {
    if (_view) platform::Destroy(_view->gameObject());
    _view = nullptr;
}

PopupNotifyController* PopupNotifyController::SetDescription(std::string_view aText) {
    if (PopupNotifyView* view = _view.Get()) view->SetDescription(aText);
    return this;
}

void PopupNotifyController::Show() {
    PopupNotifyView* view = _view.Get();
    if (!view) return;
    // Activation comes first because the completion handler left the view inactive. During a
    // running sequence the view's own Show returns at once.
    view->SetActive(true);
    view->Show();
}

bool PopupNotifyController::IsViewActive() const {
    const PopupNotifyView* view = _view.Get();
    return view && view->gameObject()->activeInHierarchy();
}

}  // namespace quarrow
