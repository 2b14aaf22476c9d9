#pragma once
// LevelFlow: the level changes the screens share. Every change happens behind the transition curtain:
// the curtain comes down, the level is swapped while it covers the screen, and once the new level has
// loaded the curtain lifts and the lobby opens.
//
//   LevelFlow::BehindCurtain(0.25f, [](LevelManager& m) { m.UnloadCurrentAndLoad(m.LastScene()); });

#include <functional>

#include "game/shell/level_progression.h"
#include "game/shell/save_box.h"

namespace quarrow {

class LevelManager;

struct LevelFlow {
    // The last level change asked of the level manager (tools and tests read it).
    struct Request {
        enum class Kind : int { None = 0, Reload = 1, Index = 2, Random = 3 };
        Kind kind = Kind::None;
        int index = -1;
        // Changes asked so far.
        int count = 0;
    };
    static const Request& LastRequest();
    static void ForgetRequests();

    // The start scene's level manager, or null.
    static LevelManager* Manager();

    // Shows the curtain (after aDelay); when it covers the screen, arms the loaded step (curtain up,
    // lobby on) and runs aChange. Without a curtain the change runs at once; without a level manager
    // nothing changes (reported).
    static void BehindCurtain(float aDelay, std::function<void(LevelManager&)> aChange);
    // The same level again.
    static void Reload(float aDelay);
    // Moves aBox on by one level and writes it; the step says which level comes next.
    static LevelProgression::Step Advance(SaveBox& aBox);
    // Loads that level (or a random one past the last) behind the curtain.
    static void Load(LevelProgression::Step aStep, float aDelay);

    // A level ends (completed or failed): play stops, the stick goes, the restart bar goes.
    static void StopPlay();

    // From the moment a screen decides on a level change until the lobby opens again, the level may not
    // end a second time (a completion mid-change would open an end screen over the curtain).
    static void MarkChanging();
    static bool IsChanging();
    // The lobby is up again: the change is over (also after a load that went wrong and recovered).
    static void ChangeDone();
};

}  // namespace quarrow
