/*
 * Implements console commands that drive the menu's screens and end a level. The screen command
 * looks up a controller by its runtime type name among the Menu's controllers and calls its Show
 * or Hide. The level command first passes a shared check of the level manager, the transition
 * curtain and both end screens, then stops play and opens the matching end screen. A refused check
 * or a failed name lookup logs a warning and changes nothing.
 */
#include "game/ui/screen_commands.h"

#include <typeinfo>

#include "framework/core/mox_engine.h"
#include "framework/utils/a.h"
#include "framework/utils/type_name.h"
#include "game/shell/level_manager.h"
#include "game/shell/menu.h"
#include "game/ui/debriefing_controller.h"
#include "game/ui/game_over_controller.h"
#include "game/ui/level_flow.h"
#include "game/ui/screens.h"
#include "game/ui/transition_controller.h"

namespace quarrow {

using moxwork::utils::A;

namespace {
// typeid on a reference to a polymorphic object gives its dynamic type, so this names the concrete
// controller rather than IController. The namespace is stripped, so a user types just the class
// name.
std::string ControllerName(const IController& aController) {
    return moxwork::utils::TypeName::Unqualified(
        moxwork::utils::TypeName::Readable(typeid(aController).name()));
}

// Whether a level may end now: one is loaded and neither end screen is running.
bool CanEndLevel(const char* aWhat) {
    LevelManager* manager = LevelFlow::Manager();
    if (!manager || !manager->IsLevelLoaded()) {
        A::Warning(std::string(aWhat) + ": no level is loaded.", "[LevelCommand]");
        return false;
    }
    // Both tests are needed: the curtain may still be on screen when LevelFlow no longer reports a
    // change.
    TransitionController* curtain = FindScreen<TransitionController>();
    if (LevelFlow::IsChanging() || (curtain && curtain->IsViewActive())) {
        A::Warning(std::string(aWhat) + ": the level is changing.", "[LevelCommand]");
        return false;
    }
    DebriefingController* debriefing = FindScreen<DebriefingController>();
    GameOverController* gameOver = FindScreen<GameOverController>();
    if ((debriefing && debriefing->IsRunning()) || (gameOver && gameOver->IsRunning())) {
        A::Warning(std::string(aWhat) + ": the level has ended already.", "[LevelCommand]");
        return false;
    }
    return true;
}
}  // namespace

ScreenCommand::ScreenCommand()
    : platform::ConsoleCommand("screen",
                               "A screen by its controller's type name (field name): show or hide it.") {
    // The lambdas drop the bool result, so at the console a failed lookup shows only through the
    // warning from Find.
    AddAction("Show", [this] { Show(); });
    AddAction("Hide", [this] { Hide(); });
}

IController* ScreenCommand::Find(const std::string& aTypeName) {
    Menu* menu = moxwork::core::MoxEngine::Get<Menu>();
    if (!menu) {
        A::Warning("There are no screens yet.", "[ScreenCommand]");
        return nullptr;
    }
    std::string known;
    for (IController* c : menu->Controllers()) {
        const std::string type = ControllerName(*c);
        if (type == aTypeName) return c;
        // Collects the names passed over, so a miss can list them all, e.g. "SettingsController,
        // RateUsController".
        known += known.empty() ? type : ", " + type;
    }
    A::Warning("No screen `" + aTypeName + "`; the screens are: " + known + ".", "[ScreenCommand]");
    return nullptr;
}

bool ScreenCommand::Show() {
    IController* c = Find(name);
    if (c) c->Show();
    return c != nullptr;
}

bool ScreenCommand::Hide() {
    IController* c = Find(name);
    if (c) c->Hide();
    return c != nullptr;
}

LevelCommand::LevelCommand()
    : platform::ConsoleCommand("level",
                               "Ends the current level: Complete opens the debriefing, Fail the game over.") {
    AddAction("Complete", [] { Complete(); });
    AddAction("Fail", [] { Fail(); });
}

bool LevelCommand::Complete() {
    if (!CanEndLevel("level.Complete")) return false;
    DebriefingController* debriefing = FindScreen<DebriefingController>();
    // Checked before StopPlay, so play is not stopped when there is no end screen to open.
    if (!debriefing) return false;
    LevelFlow::StopPlay();
    debriefing->Show();
    return true;
}

bool LevelCommand::Fail() {
    if (!CanEndLevel("level.Fail")) return false;
    GameOverController* gameOver = FindScreen<GameOverController>();
    if (!gameOver) return false;
    LevelFlow::StopPlay();
    gameOver->Show();
    return true;
}

}  // namespace quarrow
