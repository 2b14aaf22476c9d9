/*
 * Steps the saved progress on and picks the next level.
 */
#include "game/shell/level_progression.h"

namespace quarrow {

LevelProgression::Step LevelProgression::Advance(SaveBox& aBox, int aTotalLevels) {
    aBox.levelIndex += 1;
    aBox.displayLevelIndex += 1;
    Step step;
    if (aBox.levelIndex >= 0 && aBox.levelIndex < aTotalLevels) {
        step.index = aBox.levelIndex;
        return step;
    }
    // With 5 levels, index 4 becomes 5 and returns to 4; with none it is 0.
    aBox.levelIndex = aTotalLevels > 0 ? aTotalLevels - 1 : 0;
    step.index = aBox.levelIndex;
    step.random = true;
    return step;
}

}  // namespace quarrow
