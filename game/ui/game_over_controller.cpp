/*
 * Runs the level-failed screen from its opening to the next level load. Show reloads the save,
 * records the failure and subscribes to the view; a press of either button then closes the screen
 * and leads to LevelFlow. Restart reloads the level, while Skip advances the progress first, after
 * a rewarded ad if one is ready. _isRunning lets only the first press through.
 */
#include "game/ui/game_over_controller.h"

#include "framework/core/mox_delayed.h"
#include "game/services/ad_rewarded.h"
#include "game/services/ad_wrapper.h"
#include "game/services/reward_place.h"
#include "game/services/stats_wrapper.h"
#include "game/services/track_id.h"
#include "game/ui/level_flow.h"
#include "game/ui/ui_sound.h"

namespace quarrow {

using moxwork::core::MoxDelayed;

void GameOverController::Setup() {
    _saveBox = SaveBoxLoader::Load();
}

void GameOverController::Show() {
    _wasRewarded = false;
    GameOverView* view = View();
    // Guards against a second subscription when Show is called twice without a hide between.
    if (!_hasHandlers && view) {
        _hasHandlers = true;
        _restart = view->EventRestart.Subscribe([this] { Restart(); });
        _skip = view->EventSkip.Subscribe([this] { Skip(); });
    }
    _isRunning = true;
    SaveBoxLoader::Load(_saveBox);
    StatsWrapper::Track(TrackId::LevelFailed, "level", _saveBox.displayLevelIndex);
    UiSound::Play(UiSound::kFail);
    if (!view) return;
    view->SetLevelValue(_saveBox.displayLevelIndex);
    view->Show();
    view->ShowSkipButton(true);
}

void GameOverController::Unsubscribe() {
    GameOverView* view = View();
    if (!_hasHandlers || !view) return;
    _hasHandlers = false;
    view->EventRestart.Unsubscribe(_restart);
    view->EventSkip.Unsubscribe(_skip);
    // The view drops its button clicks too; its own Show attaches them again.
    view->Unsubscribe();
}

void GameOverController::Hide() {
    Unsubscribe();
    if (View()) View()->Hide();
}

void GameOverController::Restart() {
    if (!_isRunning) return;
    _isRunning = false;
    LevelFlow::MarkChanging();
    Unsubscribe();
    if (GameOverView* view = View()) {
        view->ShowSkipButton(false);
        view->ShowRestartButton(false);
    }
    // The Unsubscribe inside Hide returns at once here, because the handlers are already off.
    Hide();
    MoxDelayed::Call(0.25f, [] { LevelFlow::Reload(0.25f); });
}

void GameOverController::Skip() {
    if (!_isRunning) return;
    _isRunning = false;
    LevelFlow::MarkChanging();
    Unsubscribe();
    if (GameOverView* view = View()) {
        view->ShowSkipButton(false);
        view->ShowRestartButton(false);
        view->Hide();
    }
    // When there is no ad wrapper, or its ad is not ready, the skip is granted without one.
    if (AdWrapper::Current() && AdWrapper::Rewarded().IsReady()) {
        // Skipped only when the ad says so; otherwise the same level comes back.
        AdWrapper::Rewarded()
            .ClearCallbacks()
            .OnSuccess([this] { SkipGranted(); })
            .OnFailure([] { MoxDelayed::Call(0.25f, [] { LevelFlow::Reload(0.25f); }); })
            .Show(RewardPlace::FailSkipLevel);
        return;
    }
    SkipGranted();
}

void GameOverController::SkipGranted() {
    _wasRewarded = true;
    // Saved now; the curtain comes a quarter of a second later.
    const LevelProgression::Step next = LevelFlow::Advance(_saveBox);
    // The step is captured by value, since this local is gone when the delayed call runs.
    MoxDelayed::Call(0.25f, [next] { LevelFlow::Load(next, 0.0f); });
}

}  // namespace quarrow
