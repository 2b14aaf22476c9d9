/*
 * Hands out health bars from a list held by the view, with the list index as the only handle a
 * caller keeps. A bar counts as free when its own object is switched off, so RequestBar reuses
 * such a bar before making a new one, and ReleaseBar needs only to switch it off. This code never
 * removes list entries, which keeps handed-out indexes pointing at the same bar. The world-space
 * calls convert the point first and then share the path of the UI-space ones.
 */
#include "game//ui/health_bar_controller.h"
#include "platform/core/game_object.h"

#include <cmath>

#include "framework/utils/a.h"
#include "game/ui/ui_tween_extensions.h"
#include "game/ui/world_to_ui.h"
#include "platform/assets/instantiate.h"
#include "platform/core/world.h"

namespace quarrow {

void HealthBarController::Show() {
    HealthBarView* view = View();
    if (!view) return;
    // Stops a fade still in progress so that only one tween drives the alpha.
    view->tweenAlpha.Kill();
    view->SetActive(true);
    view->tweenAlpha = UIWidgetExtension::DoAlpha(view->Widget(), 0.0f, 1.0f, 0.25f);
}

void HealthBarController::Hide() {
    HealthBarView* view = View();
    if (!view || !view->Active()) return;
    view->tweenAlpha.Kill();
    // The completion holds a Ref and tests it, since the view may be destroyed before the fade
    // ends.
    platform::Ref<HealthBarView> ref = view;
    view->tweenAlpha = UIWidgetExtension::DoAlpha(view->Widget(), 0.0f, 0.25f).OnComplete([ref] {
        if (ref) ref->SetActive(false);
    });
}

// The range check also covers the -1 of a failed RequestBar, so the calls built on Bar do nothing
// with such an index.
HealthBarItem* HealthBarController::Bar(int aIndex) const {
    HealthBarView* view = View();
    if (!view || aIndex < 0 || aIndex >= static_cast<int>(view->bars.size())) return nullptr;
    return view->bars[static_cast<size_t>(aIndex)].Get();
}

int HealthBarController::BarCount() const {
    return View() ? static_cast<int>(View()->bars.size()) : 0;
}

int HealthBarController::RequestBar(HealthBarKind aKind) {
    HealthBarView* view = View();
    if (!view) return -1;
    for (size_t i = 0; i < view->bars.size(); ++i) {
        HealthBarItem* bar = view->bars[i].Get();
        // Tests the bar's own switch, not its state in the hierarchy; otherwise a hidden layer
        // would make bars in use look free.
        if (bar && !bar->gameObject()->activeSelf()) {
            bar->SetActive(true);
            bar->SetKind(aKind);
            // A reused bar still has its last owner's value and trail, so both jump to the
            // maximum.
            bar->ResetValue(bar->MaxValue());
            return static_cast<int>(i);
        }
    }
    platform::GameObject* go =
        view->barTemplate ? platform::Instantiate(view->barTemplate, view->BarParent()) : nullptr;
    HealthBarItem* bar = go ? go->GetComponent<HealthBarItem>() : nullptr;
    if (!bar) {
        moxwork::utils::A::Warning("The health bar view has no bar template to make a bar from.",
                                   "[HealthBarController]", view);
        // An instance without a HealthBarItem cannot be pooled, so it is destroyed instead of
        // staying under the parent.
        if (go) platform::Destroy(go);
        return -1;
    }
    bar->SetActive(true);
    bar->SetKind(aKind);
    bar->ResetValue(bar->MaxValue());
    view->bars.push_back(bar);
    // The new bar is last: with three bars already in the list it gets index 3.
    return static_cast<int>(view->bars.size()) - 1;
}

void HealthBarController::ReleaseBar(int aIndex) {
    if (HealthBarItem* bar = Bar(aIndex)) bar->SetActive(false);
}

void HealthBarController::SetPosition(int aIndex, const platform::Vector3& aUiPosition) {
    if (HealthBarItem* bar = Bar(aIndex)) bar->transform()->SetLocalPosition(aUiPosition);
}

void HealthBarController::SetPositionWorld(int aIndex, const platform::Vector3& aWorldPosition) {
    SetPosition(aIndex, WorldToUi::Convert(aWorldPosition));
}

void HealthBarController::UpdateBar(int aIndex, float aValue, const platform::Vector3& aUiPosition) {
    HealthBarItem* bar = Bar(aIndex);
    if (!bar) return;
    bar->transform()->SetLocalPosition(aUiPosition);
    // SetValue restarts the trail from the current value, so repeating the same value every frame
    // would cut the trail short.
    if (std::fabs(bar->Value() - aValue) > 1e-6f) bar->SetValue(aValue);
}

void HealthBarController::UpdateBarWorld(int aIndex, float aValue, const platform::Vector3& aWorldPosition) {
    UpdateBar(aIndex, aValue, WorldToUi::Convert(aWorldPosition));
}

}  // namespace quarrow
