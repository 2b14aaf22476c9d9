#pragma once
// LobbyController: the lobby over a freshly loaded level. Showing it enables the touch stick and arms
// its one-shot touch: the first touch anywhere starts play (the stick becomes visible, the in-game
// HUD shows, the lobby hides) and, being a touch of the stick, already steers the hero. Its view (the
// level caption and the settings button) comes with its screen; until then the controller answers
// Show and Hide with a flag.

#include "game/shell/viewless_controller.h"

namespace quarrow {

class LobbyController : public ViewlessController {
public:
    void Show() override;
    void Hide() override;

    // The first touch: play starts.
    void StartGame();
};

}  // namespace quarrow
