/*
 * Fills a board of generated rows and, at each showing, works out the player's climb, saves it and
 * plays it. The list pulls its rows through RowData, which puts the player's own row in place of
 * the generated one at the new place. Show uses the climb picked by the last SetRange, so that has
 * to be called first. The view's next event then leads through Next, which hides the popup, to the
 * OnNext callback.
 */
#include "game/ui/leadboard_controller.h"

#include <algorithm>

#include "framework/core/mox_delayed.h"
#include "framework/utils/mox_random.h"

namespace quarrow {

using moxwork::core::MoxDelayed;
using moxwork::utils::MoxRandom;

void LeadboardController::Setup() {
    _board.resize(kQuantity);
    LeadboardView* view = View();
    for (int i = 0; i < kQuantity; ++i) {
        Row& row = _board[static_cast<size_t>(i)];
        row.name = MakeName();
        row.flag = view ? view->GetRandomFlag() : std::string();
        row.place = i;
    }
    if (view && view->list) {
        LeadboardList* list = view->list.Get();
        list->OnQuantity = [] { return kQuantity; };
        list->OnRequestData = [this](int aIndex) -> const Row& { return RowData(aIndex); };
    }
}

std::string LeadboardController::MakeName() {
    if (_nameSource) return _nameSource();
    LeadboardView* view = View();
    if (!view || view->names.empty()) return "Player";
    const int i = MoxRandom::Range(0, static_cast<int>(view->names.size()) - 1);
    return view->names[static_cast<size_t>(i)];
}

const LeadboardController::Row& LeadboardController::RowData(int aIndex) const {
    // Tested before the bounds, so the board keeps its generated row at this index and shows it
    // again once _to moves on. _to is -1 until the first Show.
    if (aIndex == _to) return _you;
    static const Row none;
    if (aIndex < 0 || aIndex >= static_cast<int>(_board.size())) return none;
    return _board[static_cast<size_t>(aIndex)];
}

LeadboardController* LeadboardController::SetRange(int aFrom, int aTo) {
    _placeRange = MoxRandom::Range(std::min(aFrom, aTo), std::max(aFrom, aTo));
    return this;
}

LeadboardController* LeadboardController::OnNext(std::function<void()> aCallback) {
    _nextCallback.Set(std::move(aCallback));
    return this;
}

int LeadboardController::NextPlace(int aOld, int aRange, int aDrop, int& aFrom) {
    int old = std::clamp(aOld, 0, kQuantity - 1);
    // With 1000 places, 990 and above drop first: a saved 995 with a drop of 150 and a climb of 30
    // starts at 845 and ends at 875. A saved 985 does not drop and stops at 999.
    if (old >= kQuantity - kTopMargin) old = std::max(0, old - aDrop);
    aFrom = old;
    return std::clamp(old + std::max(0, aRange), 0, kQuantity - 1);
}

void LeadboardController::Show() {
    LeadboardView* view = View();
    if (!_isHasHandlers && view) {
        _isHasHandlers = true;
        _next = view->EventNext.Subscribe([this] { Next(); });
    }
    SaveBox box = SaveBoxLoader::Load();
    _to = NextPlace(box.leadboardPlace, _placeRange, MoxRandom::Range(100, 200), _from);
    // Saved before the animation starts, so the climb counts even without a view or when the popup
    // closes early.
    box.leadboardPlace = _to;
    SaveBoxLoader::Write(box);
    _you.name = "YOU";
    _you.flag = view ? view->GetLocationFlag() : std::string();
    _you.place = _to;
    _you.isPlayer = true;
    if (!view) return;
    platform::Ref<LeadboardView> ref = view;
    MoxDelayed::Call(0.25f, [this, ref] {
        if (!ref || !ref->list) return;
        LeadboardList* list = ref->list.Get();
        if (LeadboardRow* row = list->currentRow.Get())
            row->SetData(_you.name, kQuantity - _from, _you.flag, true);
        // Has to run before ToPlace: it clears the travel's indices and puts the scroll at the
        // bottom.
        list->UpdateContent();
        list->ToPlace(_from, _to)->OnCompleteAnimation([ref] {
            if (ref) ref->ShowNextButton(true);
        });
    });
    view->Show();
}

void LeadboardController::Hide() {
    if (_isHasHandlers && View()) View()->EventNext.Unsubscribe(_next);
    _isHasHandlers = false;
    if (View()) View()->Hide();
}

void LeadboardController::Next() {
    Hide();
    if (LeadboardView* view = View()) view->ShowNextButton(false);
    MoxDelayed::Call(0.25f, [this] { _nextCallback.Invoke(); });
}

}  // namespace quarrow
