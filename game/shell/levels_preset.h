#pragma once
// LevelsPreset: the game's levels in order; the index in this list is the level index everywhere.

#include <string>
#include <vector>

#include "platform/assets/data_asset.h"
#include "platform/core/fields.h"

namespace quarrow {

class LevelsPreset : public platform::DataAsset {
    QUARROW_TYPE(LevelsPreset, platform::DataAsset)
public:
    struct LevelItem {
        std::string sceneName;
        bool isAllowForRandomSelection = false;
        static void DeclareFields(platform::Fields<LevelItem>& f) {
            f.Add("sceneName", &LevelItem::sceneName);
            f.Add("isAllowForRandomSelection", &LevelItem::isAllowForRandomSelection);
        }
    };
    std::vector<LevelItem> levels;
    static void DeclareFields(platform::Fields<LevelsPreset>& f) { f.Add("levels", &LevelsPreset::levels); }
};

}  // namespace quarrow
