#pragma once
// The game's screens as the bootstrap makes them, without a level: a start object with the level manager
// and the resize watch, a Menu scenario holding every screen controller in the bootstrap's order (a
// stand-in touch stick among them), a private preference store, and a frame stepper that also runs the
// engine (controllers, delayed calls, task sequences).

#include <unistd.h>
#include <filesystem>
#include <functional>
#include <string>

#include "framework/core/mox_engine.h"
#include "game/shell/level_manager.h"
#include "game/shell/menu.h"
#include "game/shell/save_box.h"
#include "game/shell/viewless_controller.h"
#include "game/ui/debriefing_controller.h"
#include "game/ui/flying_coins_controller.h"
#include "game/ui/flying_labels_controller.h"
#include "game/ui/game_over_controller.h"
#include "game/ui/health_bar_controller.h"
#include "game/ui/i_touch_stick.h"
#include "game/ui/in_game_controller.h"
#include "game/ui/leadboard_controller.h"
#include "game/ui/level_flow.h"
#include "game/ui/lobby_controller.h"
#include "game/ui/popup_notify_controller.h"
#include "game/ui/popup_notify_view.h"
#include "game/ui/rate_us_controller.h"
#include "game/ui/resize_screen_handler.h"
#include "game/ui/settings_controller.h"
#include "game/ui/transition_controller.h"
#include "platform/assets/resources.h"
#include "platform/prefs/prefs.h"
#include "platform/system/data_directory.h"
#include "tests/game/ui/game_ui_fixture.h"

namespace quarrow::test {

// The touch stick as the screens see it: it records what they ask, and Touch() is the player's first
// touch.
class FakeStick : public ViewlessController, public ITouchStick {
public:
    bool enabled = true;
    bool visible = true;
    int resets = 0;
    std::function<void()> touch;

    ITouchStick* SetEnable(bool aEnable) override {
        enabled = aEnable;
        return this;
    }
    ITouchStick* SetVisible(bool aVisible) override {
        visible = aVisible;
        return this;
    }
    ITouchStick* Reset() override {
        ++resets;
        return this;
    }
    ITouchStick* OnTouch(std::function<void()> aCallback) override {
        touch = std::move(aCallback);
        return this;
    }
    // The stick runs its one-shot callback on a touch, and only while enabled.
    void Touch() {
        if (!enabled) return;
        auto callback = std::move(touch);
        touch = nullptr;
        if (callback) callback();
    }
};

class ScreensTest : public GameUiTest {
protected:
    static void SetUpTestSuite() {
        static const std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("quarrow_screens_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        platform::DataDirectory::SetOverride(dir.string());
    }
    void SetUp() override {
        GameUiTest::SetUp();
        platform::Prefs::Shared().DeleteAll();
        LevelFlow::ForgetRequests();
        platform::GameObject* game = platform::GameObject::Create("Game");
        game->AddComponent<LevelLoader>();
        manager = game->AddComponent<LevelManager>();
        manager->levelsPreset = platform::Resources::Load<LevelsPreset>("Data/levels_preset");
        resize = game->AddComponent<ResizeScreenHandler>();
        menu = moxwork::core::MoxEngine::Add<Menu>(0);
        transition = menu->Create<TransitionController>();
        coins = menu->Create<FlyingCoinsController>();
        lobby = menu->Create<LobbyController>();
        hud = menu->Create<InGameController>();
        debriefing = menu->Create<DebriefingController>();
        gameOver = menu->Create<GameOverController>();
        stick = menu->Create<FakeStick>();
        notify = menu->Create<PopupNotifyController>();
        bars = menu->Create<HealthBarController>();
        settings = menu->Create<SettingsController>();
        rateUs = menu->Create<RateUsController>();
        labels = menu->Create<FlyingLabelsController>();
        board = menu->Create<LeadboardController>();
    }
    void TearDown() override {
        platform::Prefs::Shared().DeleteAll();
        GameUiTest::TearDown();
    }

    // One frame, the engine's passes included.
    static void Frame(float aSeconds = 1.0f / 60.0f) {
        platform::Time::BeginFrame(aSeconds);
        platform::Runtime::Current().RunStarts();
        platform::Runtime::Current().RunUpdates();
        moxwork::core::MoxEngine::Execute();
        platform::TweenManager::Current().Update(platform::Time::deltaTime(),
                                                 platform::Time::unscaledDeltaTime());
        platform::Runtime::Current().RunLateUpdates();
        platform::World::Current().FlushDestroyed();
    }
    static void Wait(float aSeconds) {
        for (float t = 0.0f; t < aSeconds - 1e-4f; t += 1.0f / 60.0f)
            Frame();
    }
    // Waits until aDone holds (at most aLimit seconds); false when it never did.
    static bool WaitFor(const std::function<bool()>& aDone, float aLimit = 20.0f) {
        for (float t = 0.0f; t < aLimit; t += 1.0f / 60.0f) {
            if (aDone()) return true;
            Frame();
        }
        return aDone();
    }
    static SaveBox Saved() { return SaveBoxLoader::Load(); }
    static void Store(const SaveBox& aBox) { SaveBoxLoader::Write(aBox); }

    LevelManager* manager = nullptr;
    ResizeScreenHandler* resize = nullptr;
    Menu* menu = nullptr;
    TransitionController* transition = nullptr;
    FlyingCoinsController* coins = nullptr;
    LobbyController* lobby = nullptr;
    InGameController* hud = nullptr;
    DebriefingController* debriefing = nullptr;
    GameOverController* gameOver = nullptr;
    FakeStick* stick = nullptr;
    PopupNotifyController* notify = nullptr;
    HealthBarController* bars = nullptr;
    SettingsController* settings = nullptr;
    RateUsController* rateUs = nullptr;
    FlyingLabelsController* labels = nullptr;
    LeadboardController* board = nullptr;
};

}  // namespace quarrow::test
