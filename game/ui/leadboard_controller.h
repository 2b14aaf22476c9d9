#pragma once
// LeadboardController: the leaderboard popup. A board of 1000 players with generated names and flags
// is made once; each showing moves the player's row ("YOU", with the flag of the device's language) up
// by the range given to SetRange, scrolling the list from the old place to the new one, and saves the
// new place. The place stays inside the board: a saved place at or near the top first drops the player
// 100 to 200 rows, and a climb never passes the best place.

#include <functional>
#include <string>
#include <vector>

#include "game/shell/save_box.h"
#include "game/ui/leadboard_view.h"
#include "game/ui/screen_controller.h"
#include "platform/core/event.h"

namespace quarrow {

class LeadboardController : public ScreenController<LeadboardView> {
public:
    static constexpr int kQuantity = 1000;
    // A saved place this close to the top (or beyond) drops first, so the player has somewhere to go.
    static constexpr int kTopMargin = 10;

    using Row = LeadboardList::Row;

    void Show() override;
    void Hide() override;
    // The climb per showing: a random whole number from aFrom to aTo.
    LeadboardController* SetRange(int aFrom, int aTo);
    LeadboardController* OnNext(std::function<void()> aCallback);
    // Where generated names come from (the game's name generator); the view's own list otherwise.
    void SetNameSource(std::function<std::string()> aSource) { _nameSource = std::move(aSource); }

    // The new place for a saved one (aOld) and a climb: the saved place brought inside the board, dropped
    // by aDrop when within kTopMargin of the top, then raised by aRange without passing the best place.
    // aFrom gets the place the travel starts at.
    static int NextPlace(int aOld, int aRange, int aDrop, int& aFrom);

    int PlaceRange() const { return _placeRange; }
    int FromPlace() const { return _from; }
    int ToPlace() const { return _to; }
    const std::vector<Row>& Board() const { return _board; }
    const Row& RowData(int aIndex) const;

    void Next();

protected:
    void Setup() override;
    int PlaceholderDepth() const override { return 550; }

private:
    std::string MakeName();

    std::vector<Row> _board;
    Row _you;
    int _placeRange = 0;
    int _from = -1;
    int _to = -1;
    bool _isHasHandlers = false;
    platform::Subscription _next;
    platform::Callback<> _nextCallback;
    std::function<std::string()> _nameSource;
};

}  // namespace quarrow
