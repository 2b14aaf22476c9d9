// The screens' fields of the state dump: "progress" (the progress box as stored) and "hud" (what the
// HUD shows).
#include <cmath>
#include <nlohmann/json.hpp>

#include "game/shell/save_box.h"
#include "game/ui/in_game_controller.h"
#include "game/ui/screens.h"
#include "platform/core/state_report.h"

namespace quarrow {
namespace {

const platform::StateReport::Contributor kProgress("progress", [](platform::Json& aRoot) {
    const SaveBox box = SaveBoxLoader::Load();
    aRoot["progress"] = {{"levelIndex", box.levelIndex}, {"displayLevel", box.displayLevelIndex},
                         {"coins", box.coins},           {"sound", box.enableSounds},
                         {"vibration", box.enableVibro}, {"leadboardPlace", box.leadboardPlace}};
});

const platform::StateReport::Contributor kHud("hud", [](platform::Json& aRoot) {
    platform::Json hud = platform::Json::object();
    if (InGameController* c = FindScreen<InGameController>()) {
        hud["cash"] = static_cast<int>(std::lround(c->DisplayedCash()));
        hud["level"] = c->CurrentLevel();
        hud["shown"] = c->IsViewActive();
        hud["restart"] = c->IsRestartShown();
    }
    aRoot["hud"] = hud;
});

}  // namespace
}  // namespace quarrow
