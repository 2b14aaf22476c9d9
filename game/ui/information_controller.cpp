/*
 * Owns the layer of information panels and lends them out by slot number. AddedToEngine creates
 * the view and one hidden panel per item; Get then picks a free panel of the kind or makes
 * another. A borrower passes its slot to Show, UpdatePosition and Hide, all of which refuse a slot
 * that is not lent out. When a panel reports that it has hidden, HiddenHandler frees it and passes
 * the news on through EventInfoHidden. The Show and Hide without an index fade the whole layer
 * instead.
 */
#include "game/ui/information_controller.h"

#include <cmath>

#include "framework/utils/a.h"
#include "game/shell/object_factory.h"
#include "game/ui/information_view.h"
#include "platform/assets/instantiate.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/ui_root.h"

namespace quarrow {

using moxwork::utils::A;

void InformationController::AddedToEngine() {
    // A root set beforehand is kept; the search runs only when there is none.
    if (!UiRoot) {
        if (platform::UIRoot* root = platform::UIRoot::FindScreenRoot()) UiRoot = root->gameObject();
    }
    // The condition names the failing case, so the message belongs to a missing root.
    A::Assert(!UiRoot, "No UI root to put the information layer under.", kSender);
    _view = ObjectFactory::Create<InformationView>(kViewPath, UiRoot ? UiRoot->transform() : nullptr);
    _worldCamera = platform::Camera::main();
    InformationView* view = _view.Get();
    if (!view) return;
    view->SetAnchor(UiRoot.Get(), -10.0f, 10.0f, 10.0f, -10.0f);
    // Makes the first panel of each item ahead of use; Get adds more when these are taken.
    for (size_t i = 0; i < view->items.size(); ++i)
        CreatePanel(view, i);
}

void InformationController::RemovedFromEngine() {
    for (const platform::Ref<InfoView>& panel : _pool) {
        // The handlers capture this controller, so they are removed while the pool still leads to
        // the panels.
        if (InfoView* p = panel.Get()) p->EventHidden.UnsubscribeAll(this);
    }
    _pool.clear();
    if (_view) platform::Destroy(_view->gameObject());
    _view = nullptr;
}

// Adds one hidden panel to the pool, or returns null and leaves the pool unchanged when the
// template yields no InfoView.
InfoView* InformationController::CreatePanel(const InformationView* aView, size_t aItem) {
    const platform::Template& t = aView->items[aItem].template_;
    platform::GameObject* go = platform::Instantiate(t, aView->transform());
    InfoView* panel = go ? go->GetComponentInChildren<InfoView>(true) : nullptr;
    if (!panel) {
        A::Warning("The information panel template `" + t.name() + "` has no InfoView.", kSender);
        if (go) platform::Destroy(go);
        return nullptr;
    }
    panel->SetActive(false);
    // Taken before the push, so the index equals the panel's place in the pool. GetView and the
    // hidden event both rely on this, so entries must not be moved or erased singly.
    panel->Index = static_cast<int>(_pool.size());
    panel->EventHidden.Subscribe(this, [this](int aIndex) { HiddenHandler(aIndex); });
    _pool.push_back(panel);
    return panel;
}

bool InformationController::IsViewActive() const {
    const InformationView* view = _view.Get();
    return view && view->gameObject()->activeInHierarchy();
}

void InformationController::Show() {
    InformationView* view = _view.Get();
    if (!view) return;
    // Made transparent before it is switched on, so the layer does not flash at its old alpha.
    view->SetAlpha(0.0f);
    view->SetActive(true);
    view->_tweenAlpha.Kill();
    // The callbacks hold a raw view pointer, so the link to the game object matters: it ends the
    // tween with the object.
    view->_tweenAlpha = platform::tween::To([view] { return view->Alpha(); },
                                            [view](float a) { view->SetAlpha(a); }, 1.0f, 0.5f)
                            .SetEase(platform::Ease::InSine)
                            .SetLink(platform::Ref<platform::Object>(view->gameObject()));
}

void InformationController::Hide() {
    InformationView* view = _view.Get();
    if (!view) return;
    view->_tweenAlpha.Kill();
    // Starts from the present alpha, so hiding halfway through a show does not jump. The layer is
    // switched off only once the fade completes.
    view->_tweenAlpha = platform::tween::To([view] { return view->Alpha(); },
                                            [view](float a) { view->SetAlpha(a); }, 0.0f, 0.5f)
                            .SetEase(platform::Ease::InSine)
                            .SetLink(platform::Ref<platform::Object>(view->gameObject()))
                            .OnComplete([view] { view->SetActive(false); });
}

int InformationController::Get(InfoKind aKind) {
    for (const platform::Ref<InfoView>& ref : _pool) {
        InfoView* panel = ref.Get();
        // Both tests are needed: a panel just lent out is busy but not yet active, and one whose
        // OnHide has just run is no longer busy but still active.
        if (panel && !panel->Active() && !panel->IsBusy && panel->kind == aKind) {
            // Marked at once, so a second Get before the panel is shown cannot return the same
            // slot.
            panel->IsBusy = true;
            return panel->Index;
        }
    }
    const InformationView* view = _view.Get();
    if (!view) return -1;
    for (size_t i = 0; i < view->items.size(); ++i) {
        // This compares the item's kind while the pool search compares the panel's own, so the two
        // must agree for a panel to be reused later.
        if (view->items[i].kind != aKind) continue;
        InfoView* panel = CreatePanel(view, i);
        // Gives up on the first matching item if its template fails; later items of the kind are
        // not tried.
        if (!panel) return -1;
        panel->IsBusy = true;
        return panel->Index;
    }
    return -1;
}

InfoView* InformationController::GetView(int aIndex) const {
    if (aIndex < 0 || aIndex >= static_cast<int>(_pool.size())) return nullptr;
    return _pool[static_cast<size_t>(aIndex)].Get();
}

int InformationController::BusyCount() const {
    int n = 0;
    for (const platform::Ref<InfoView>& ref : _pool)
        n += ref && ref->IsBusy ? 1 : 0;
    return n;
}

// Returns the panel only while it is lent out, and otherwise warns once per case. All indexes
// without a panel share one flag, while each idle slot has its own: with three panels, calls for 5
// and then 9 warn once, and a call for idle slot 2 warns separately.
InfoView* InformationController::HandedOut(int aIndex, const char* aWhat) {
    InfoView* panel = GetView(aIndex);
    if (panel && panel->IsBusy) return panel;
    const bool outside = !panel;
    if (outside ? !_reportedOutside
                : (aIndex >= static_cast<int>(_reported.size()) || !_reported[static_cast<size_t>(aIndex)])) {
        if (outside) {
            _reportedOutside = true;
        } else {
            // Grows only as far as needed: a first report for slot 4 makes five entries.
            if (aIndex >= static_cast<int>(_reported.size()))
                _reported.resize(static_cast<size_t>(aIndex) + 1, false);
            _reported[static_cast<size_t>(aIndex)] = true;
        }
        A::Warning(std::string(aWhat) + ": the information slot " + std::to_string(aIndex) +
                       " was not handed out; nothing is shown.",
                   kSender);
    }
    return nullptr;
}

void InformationController::Show(int aIndex) {
    if (InfoView* panel = HandedOut(aIndex, "Show")) panel->Show();
}

void InformationController::Hide(int aIndex) {
    if (InfoView* panel = HandedOut(aIndex, "Hide")) panel->Hide();
}

void InformationController::UpdatePosition(int aIndex, const platform::Vector3& aWorld) {
    if (InfoView* panel = HandedOut(aIndex, "UpdatePosition"))
        panel->SetPosition(ConvertToUICoordinates(aWorld));
}

void InformationController::HiddenHandler(int aIndex) {
    InfoView* panel = GetView(aIndex);
    if (!panel) return;
    // The panel is switched off and freed before the event is raised, so a listener that asks for
    // a panel straight away can get this one.
    panel->SetActive(false);
    panel->IsBusy = false;
    EventInfoHidden.Raise(aIndex);
}

platform::Vector3 InformationController::ConvertToUICoordinates(const platform::Vector3& aWorld) const {
    // Looks for the main camera again whenever the stored one is missing.
    if (!_worldCamera) _worldCamera = platform::Camera::main();
    const platform::Camera* camera = _worldCamera.Get();
    const platform::UIRoot* root = UiRoot ? UiRoot->GetComponent<platform::UIRoot>() : nullptr;
    const float activeHeight =
        static_cast<float>(root ? root->activeHeight() : platform::Screen::kDesignHeight);
    const float screenWidth = static_cast<float>(platform::Screen::width());
    const float screenHeight = static_cast<float>(platform::Screen::height());
    // Gives the screen's size in UI units at its own aspect ratio: an active height of 2000 on a
    // 500 by 1000 screen gives 1000 by 2000.
    const float w = std::ceil(activeHeight / screenHeight * screenWidth);
    const float h = std::ceil(activeHeight / screenHeight * screenHeight);
    // Without a camera the result is the origin, the centre of this space.
    if (!camera) return {0.0f, 0.0f, 0.0f};
    const platform::Vector3 v = camera->WorldToViewportPoint(aWorld);
    // Moves the origin from the viewport's corner to its centre and drops the depth. At 1000 by
    // 2000, viewport (0.75, 0.5) becomes (250, 0).
    return {v.x * w - w / 2.0f, v.y * h - h / 2.0f, 0.0f};
}

}  // namespace quarrow
