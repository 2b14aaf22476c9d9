/*
 * Ties a world object to one panel of the information layer. Two states matter: _isVisible says
 * whether the popup is wanted, and InfoIndex says which slot it holds. They differ while a panel
 * waits to hide or fades, because the slot is given up only when the controller raises
 * EventInfoHidden. UpdatePosition does the placing and also ends the hide delay, so it has to be
 * called on after HidePopup.
 */
#include "game/ui/info_popup.h"

#include "framework/core/mox_engine.h"
#include "framework/utils/a.h"
#include "game/shell/menu.h"
#include "game/ui/information_controller.h"
#include "platform/core/time.h"

namespace quarrow {

using moxwork::utils::A;

// Looks the controller up on first need and keeps it, so the hidden event is subscribed once
// however often this is called. It returns null while there is no Menu or no such controller, and
// the next call tries again.
InformationController* InfoPopup::Controller() {
    if (!_infoController) {
        if (Menu* menu = moxwork::core::MoxEngine::Get<Menu>()) {
            _infoController = menu->GetController<InformationController>();
            if (_infoController)
                _infoController->EventInfoHidden.Subscribe(this, &InfoPopup::InfoHiddenHandler);
        }
    }
    return _infoController;
}

void InfoPopup::Awake() {
    Controller();
    if (InteractiveArea* area = interactiveArea.Get()) {
        // Remembers the area actually subscribed to, so OnFreeing unsubscribes from that one even
        // if the public interactiveArea has changed since.
        _subscribedArea = area;
        area->EventJustTouch.Subscribe(this, &InfoPopup::AreaTouchHandler);
        area->EventJustEndTouch.Subscribe(this, &InfoPopup::AreaEndTouchHandler);
    }
}

void InfoPopup::OnFreeing() {
    if (InteractiveArea* area = _subscribedArea.Get()) {
        area->EventJustTouch.Unsubscribe(this, &InfoPopup::AreaTouchHandler);
        area->EventJustEndTouch.Unsubscribe(this, &InfoPopup::AreaEndTouchHandler);
    }
    _subscribedArea = nullptr;
    // The Menu's controllers live for the whole process; one that is gone no longer holds this handler.
    if (Menu* menu = moxwork::core::MoxEngine::Get<Menu>()) {
        // The cached raw pointer is used only if the Menu still returns the same controller.
        if (menu->GetController<InformationController>() == _infoController && _infoController)
            _infoController->EventInfoHidden.Unsubscribe(this, &InfoPopup::InfoHiddenHandler);
    }
    _infoController = nullptr;
}

void InfoPopup::ShowPopup() {
    // After HidePopup the first test passes but the slot is still held, so a show requested during
    // the delay or fade does nothing.
    if (_isVisible || InfoIndex != -1) return;
    InformationController* controller = Controller();
    if (!controller) return;
    IsWaitForHide = false;
    const int index = controller->Get(infoKind);
    InfoView* view = controller->GetView(index);
    if (index < 0 || !view) {
        if (!_reportedNoPanel) {
            _reportedNoPanel = true;
            A::Warning(gameObject()->name() + ": the information layer has no panel of kind `" +
                           std::string(platform::EnumToName(infoKind)) + "`; the popup is not shown.",
                       kSender, this);
        }
        return;
    }
    // The slot and view are stored before the hooks run, so a hook that calls Redraw finds its
    // panel. The panel is filled before it is shown.
    InfoIndex = index;
    _infoView = view;
    PrepareView(*view);
    RedrawView(*view);
    controller->Show(index);
    _isVisible = true;
    // Places the panel now instead of leaving it at its last user's position until the next
    // update.
    UpdatePosition();
}

void InfoPopup::Redraw() {
    if (InfoIndex == -1) return;
    if (InfoView* view = _infoView.Get()) RedrawView(*view);
}

void InfoPopup::UpdatePosition() {
    InformationController* controller = Controller();
    if (!controller || InfoIndex == -1) return;
    const platform::Transform* target = targetPoint ? targetPoint.Get() : transform();
    controller->UpdatePosition(InfoIndex, target->position());
    // Hidden at 10.0 s with a delay of 0.5, the panel starts to hide on the first call after 10.5
    // s. Until then it still follows the target.
    if (IsWaitForHide && platform::Time::time() - HideTime > delayBeforeHide) {
        IsWaitForHide = false;
        controller->Hide(InfoIndex);
    }
}

// Only notes the time and the wish to hide.
void InfoPopup::HidePopup() {
    if (!_isVisible) return;
    HideTime = platform::Time::time();
    IsWaitForHide = true;
    _isVisible = false;
}

void InfoPopup::HideImmediately() {
    if (!_isVisible) return;
    // InfoIndex stays set, since the panel may still be fading; InfoHiddenHandler clears it.
    if (InformationController* controller = Controller()) controller->Hide(InfoIndex);
    IsWaitForHide = false;
    _isVisible = false;
}

void InfoPopup::InfoHiddenHandler(int aIndex) {
    // The event is raised for every panel of the layer, so other popups' slots are ignored.
    if (aIndex != InfoIndex) return;
    _infoView = nullptr;
    InfoIndex = -1;
}

void InfoPopup::AreaTouchHandler(platform::GameObject*) {
    IsGotTouch = true;
}

void InfoPopup::AreaEndTouchHandler(platform::GameObject*) {
    IsLostTouch = true;
}

}  // namespace quarrow
