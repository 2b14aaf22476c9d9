#pragma once
// LevelProgression: the rule for moving on after a level is completed or skipped. The saved level
// index and the shown level number both go up by one; while the index names a level that level comes
// next, otherwise the index stays on the last level (saved so) and a random level is played.
//
//   LevelProgression::Step next = LevelProgression::Advance(box, manager->TotalLevels());
//   if (next.random) manager->UnloadCurrentAndLoadRandom(); else manager->UnloadCurrentAndLoad(next.index);

#include "game/shell/save_box.h"

namespace quarrow {

struct LevelProgression {
    struct Step {
        // The level to load (when not random).
        int index = 0;
        // Past the last level: draw one at random.
        bool random = false;
    };

    // Advances aBox (level index and shown number; a box at or past the last level keeps the last
    // index). It is not written: the caller saves it.
    static Step Advance(SaveBox& aBox, int aTotalLevels);
};

}  // namespace quarrow
