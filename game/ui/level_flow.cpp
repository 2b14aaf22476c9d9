/*
 * Carries out level changes in stages: mark the change, show the curtain, then ask the level
 * manager for the next level. Reload and Load only supply the request that BehindCurtain runs once
 * the screen is covered. The last request and the changing mark are static state shared by all
 * callers, and the mark stays set until ChangeDone is called, which the lobby does when it shows.
 */
#include "game/ui/level_flow.h"

#include "framework/utils/a.h"
#include "game/shell/level_manager.h"
#include "game/ui/i_touch_stick.h"
#include "game/ui/in_game_controller.h"
#include "game/ui/lobby_controller.h"
#include "game/ui/screens.h"
#include "game/ui/transition_controller.h"
#include "platform/core/world.h"

namespace quarrow {

namespace {
LevelFlow::Request& Last() {
    // A function-local static is built on first use and lasts for the whole run, so ForgetRequests
    // is what resets it between uses.
    static LevelFlow::Request request;
    return request;
}
bool& Changing() {
    static bool changing = false;
    return changing;
}
void Record(LevelFlow::Request::Kind aKind, int aIndex) {
    Last().kind = aKind;
    Last().index = aIndex;
    ++Last().count;
}
}  // namespace

const LevelFlow::Request& LevelFlow::LastRequest() {
    return Last();
}

void LevelFlow::ForgetRequests() {
    Last() = Request{};
    Changing() = false;
}

void LevelFlow::MarkChanging() {
    Changing() = true;
}

bool LevelFlow::IsChanging() {
    return Changing();
}

void LevelFlow::ChangeDone() {
    Changing() = false;
}

LevelManager* LevelFlow::Manager() {
    return platform::World::Current().FindObjectOfType<LevelManager>(true);
}

void LevelFlow::BehindCurtain(float aDelay, std::function<void(LevelManager&)> aChange) {
    // Set before the curtain is even asked for, so the delay counts as part of the change.
    MarkChanging();
    auto change = [aChange = std::move(aChange)] {
        // Looked up when the change runs, not when it is requested, since the curtain can take a
        // while to close.
        LevelManager* manager = Manager();
        if (!manager) {
            moxwork::utils::A::Warning("There is no LevelManager: the level cannot change.", "[LevelFlow]");
            return;
        }
        // Armed before aChange, so that a load finishing inside that call still lifts the curtain
        // and opens the lobby.
        manager->OnLoaded([] {
            if (TransitionController* curtain = FindScreen<TransitionController>()) curtain->Hide();
            if (LobbyController* lobby = FindScreen<LobbyController>()) lobby->Show();
        });
        aChange(*manager);
    };
    TransitionController* curtain = FindScreen<TransitionController>();
    // With nothing to cover the screen, the whole change runs before this function returns.
    if (!curtain || !curtain->View()) {
        change();
        return;
    }
    curtain->OnShowComplete(std::move(change))->Show(aDelay);
}

void LevelFlow::Reload(float aDelay) {
    BehindCurtain(aDelay, [](LevelManager& aManager) {
        // Recorded inside the change, so the count rises only when a manager was found. A reload
        // names no level, hence index -1.
        Record(Request::Kind::Reload, -1);
        aManager.UnloadCurrentAndLoad(aManager.LastScene());
    });
}

LevelProgression::Step LevelFlow::Advance(SaveBox& aBox) {
    LevelManager* manager = Manager();
    const LevelProgression::Step next = LevelProgression::Advance(aBox, manager ? manager->TotalLevels() : 0);
    // Saved here and not in Load, so progress is kept even if no load follows. The lobby reads the
    // save again when it shows, so its level number depends on this write.
    SaveBoxLoader::Write(aBox);
    return next;
}

void LevelFlow::Load(LevelProgression::Step aStep, float aDelay) {
    BehindCurtain(aDelay, [next = aStep](LevelManager& aManager) {
        if (next.random) {
            Record(Request::Kind::Random, -1);
            aManager.UnloadCurrentAndLoadRandom();
        } else {
            Record(Request::Kind::Index, next.index);
            aManager.UnloadCurrentAndLoad(next.index);
        }
    });
}

void LevelFlow::StopPlay() {
    // Clearing the handler also removes the lobby's StartGame, so a late touch cannot start play
    // on the finished level.
    if (ITouchStick* stick = FindScreen<ITouchStick>())
        stick->SetEnable(false)->SetVisible(false)->OnTouch(nullptr);
    if (InGameController* hud = FindScreen<InGameController>()) hud->ShowRestartButton(false);
    if (LobbyController* lobby = FindScreen<LobbyController>(); lobby && lobby->IsViewActive()) lobby->Hide();
}

}  // namespace quarrow
