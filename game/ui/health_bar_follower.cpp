/*
 * Turns health into a fraction and holds a pooled bar only while that fraction calls for one.
 * SetHealth takes or returns the bar, and LateUpdate sends the stored fraction again with the
 * object's new position.
 */
#include "game/ui/health_bar_follower.h"

#include "framework/core/mox_engine.h"
#include "game/shell/menu.h"
#include "game/ui/health_bar_controller.h"

namespace quarrow {

namespace {
HealthBarController* Controller() {
    Menu* menu = moxwork::core::MoxEngine::Get<Menu>();
    return menu ? menu->GetController<HealthBarController>() : nullptr;
}
}  // namespace

void HealthBarFollower::SetHealth(float aValue, float aMax) {
    // A maximum of zero or less counts as empty; 30 of 120 gives 0.25.
    _fraction = aMax > 0.0f ? aValue / aMax : 0.0f;
    if (_fraction < 0.0f) _fraction = 0.0f;
    const bool wanted = _fraction < 1.0f && (_fraction > 0.0f || !hideWhenEmpty);
    HealthBarController* bars = Controller();
    if (!wanted || !bars) {
        Release();
        return;
    }
    if (_bar < 0) _bar = bars->RequestBar(kind);
    bars->UpdateBarWorld(_bar, _fraction, transform()->position() + worldOffset);
}

void HealthBarFollower::LateUpdate() {
    if (_bar < 0) return;
    if (HealthBarController* bars = Controller()) {
        bars->UpdateBarWorld(_bar, _fraction, transform()->position() + worldOffset);
    }
}

void HealthBarFollower::Release() {
    // Disabling and destroying both end here. Resetting the index makes a second call harmless to
    // a bar that may by then belong to another owner.
    if (_bar < 0) return;
    if (HealthBarController* bars = Controller()) bars->ReleaseBar(_bar);
    _bar = -1;
}

void HealthBarFollower::OnDisable() {
    Release();
}

void HealthBarFollower::OnDestroy() {
    Release();
}

}  // namespace quarrow
