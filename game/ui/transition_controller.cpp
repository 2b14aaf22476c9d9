/*
 * Creates the full-screen curtain when the controller joins the engine, destroys it on removal,
 * and passes show and hide requests to it in between. Completion travels the other way: the view's
 * fade ends, the view runs the callback installed here, and that raises this controller's own
 * event and then runs the caller's callback. Without a view the requests do nothing and no
 * completion is reported, so code waiting on a callback would not be resumed.
 */
#include "game//ui/transition_controller.h"
#include "platform/core/game_object.h"

#include "framework/utils/a.h"
#include "game/shell/object_factory.h"
#include "game/ui/transition_view.h"
#include "platform/core/world.h"
#include "platform/ui/ui_root.h"

namespace quarrow {

using moxwork::utils::A;

TransitionView* TransitionController::View() const {
    return _view.Get();
}

void TransitionController::AddedToEngine() {
    if (!UiRoot) {
        if (platform::UIRoot* root = platform::UIRoot::FindScreenRoot()) UiRoot = root->gameObject();
    }
    A::Assert(!UiRoot, "No UI root to put the transition screen under.", "[TransitionController]");
    // With no root the view is created without a parent, and the anchoring below then returns
    // early because its target is null.
    _view = ObjectFactory::Create<TransitionView>(kViewPath, UiRoot ? UiRoot->transform() : nullptr);
    if (!_view) return;
    // The margins push each edge 10 virtual pixels outwards (left and bottom -10, right and top
    // +10), so the curtain overlaps the root's border.
    _view->SetAnchor(UiRoot.Get(), -10.0f, 10.0f, 10.0f, -10.0f);
    _view->SetActive(false);
}

void TransitionController::RemovedFromEngine() {
    if (_view) platform::Destroy(_view->gameObject());
    _view = nullptr;
}

TransitionController* TransitionController::Show(float aDelay) {
    // The callback is installed before the fade starts, so the completion of this fade finds it in
    // place.
    if (_view) _view->OnShowComplete([this] { ShowFinished(); })->Show(aDelay);
    return this;
}

void TransitionController::Hide() {
    if (_view) _view->OnHideComplete([this] { HideFinished(); })->Hide();
}

TransitionController* TransitionController::ShowImmediately() {
    if (_view) _view->ShowImmediately();
    return this;
}

TransitionController* TransitionController::OnShowComplete(std::function<void()> aCallback) {
    _finishShowingCallback.Set(std::move(aCallback));
    return this;
}

TransitionController* TransitionController::OnHideComplete(std::function<void()> aCallback) {
    _finishHidingCallback.Set(std::move(aCallback));
    return this;
}

void TransitionController::ShowFinished() {
    // Listeners of the event run before the single callback, so the callback sees whatever they
    // changed.
    EventShowComplete.Raise();
    _finishShowingCallback.Invoke();
}

void TransitionController::HideFinished() {
    EventHideComplete.Raise();
    _finishHidingCallback.Invoke();
}

void TransitionController::ShowPreloader(bool aVisible) {
    SetPreloaderVisible(aVisible, true);
}

void TransitionController::ShowPreloaderImmediately(bool aVisible) {
    SetPreloaderVisible(aVisible, false);
}

void TransitionController::SetPreloaderVisible(bool aVisible, bool aAnimate) {
    const bool has = _view && _view->preloader;
    A::Assert(!has, "No preloader in the Transition screen.", "[TransitionController]");
    if (!has) return;
    if (aVisible) {
        _view->preloader->Show(aAnimate);
    } else {
        _view->preloader->Hide(aAnimate);
    }
}

bool TransitionController::IsViewActive() const {
    const TransitionView* view = View();
    // Asks the object rather than the view's own flag, so an inactive parent also counts as not
    // active.
    return view && view->gameObject()->activeInHierarchy();
}

}  // namespace quarrow
