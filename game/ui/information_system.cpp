#include "game/ui/information_system.h"

#include "framework/core/mox_engine.h"

namespace quarrow {

namespace {
// The level-complete screen stops the popups when it opens. Until that screen can say so, play simply
// stops with the level (Deinitialize).
void StopWhenTheLevelIsComplete(InformationSystem&) {}
}  // namespace

void InformationSystem::AddedToEngine() {
    _popups = moxwork::core::MoxEngine::GetNodes<InfoPopupNode>();
}

void InformationSystem::RemovedFromEngine() {
    _popups = nullptr;
}

void InformationSystem::Initialize() {
    _isStarted = true;
    StopWhenTheLevelIsComplete(*this);
}

void InformationSystem::Deinitialize() {
    Stop();
}

void InformationSystem::Stop() {
    _isStarted = false;
    if (!_popups) return;
    for (int i = _popups->Count() - 1; i >= 0; --i)
        (*_popups)[i]->popup->HideImmediately();
}

void InformationSystem::Execute() {
    if (!_isStarted || !_popups) return;
    for (int i = _popups->Count() - 1; i >= 0; --i) {
        InfoPopup* popup = (*_popups)[i]->popup;
        if (popup->IsVisible() || popup->IsWaitForHide) popup->UpdatePosition();
    }
}

}  // namespace quarrow
