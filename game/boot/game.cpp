/*
 * Brings the game up and then drives it each frame. Configure hands the scene's objects and the
 * loaded databases to the injection container; Start injects the Game's own fields from it, fills
 * the engine with its parts and screens, and begins loading the object pools. From there control
 * moves by callbacks: finished pools choose a level, and the loaded level brings in the save,
 * lifts the transition screen and then opens the lobby. The flag that the save has been read,
 * together with the world-ready mark, governs when the save service may write.
 */
#include "game/boot/game.h"

#include "framework/core/mox_delayed.h"
#include "framework/core/mox_engine.h"
#include "framework/inject/mox_inject.h"
#include "framework/pools/mox_pool_loader_system.h"
#include "framework/utils/a.h"
#include "game/boot/game_scenarios.h"
#include "game/character/camera_follower.h"
#include "game/character/touch_stick_controller.h"
#include "game/items/things_db.h"
#include "game/services/ad_wrapper.h"
#include "game/services/build_version.h"
#include "game/services/interstitial_settings.h"
#include "game/services/remote_config.h"
#include "game/services/stats_wrapper.h"
#include "game/services/track_id.h"
#include "game/shell/level_manager.h"
#include "game/shell/level_navigation.h"
#include "game/shell/menu.h"
#include "game/shell/save_box.h"
#include "game/shell/save_service.h"
#include "game/shell/service.h"
#include "game/ui/debriefing_controller.h"
#include "game/ui/flying_coins_controller.h"
#include "game/ui/flying_labels_controller.h"
#include "game/ui/game_over_controller.h"
#include "game/ui/health_bar_controller.h"
#include "game/ui/icons_preset.h"
#include "game/ui/in_game_controller.h"
#include "game/ui/information_controller.h"
#include "game/ui/leadboard_controller.h"
#include "game/ui/lobby_controller.h"
#include "game/ui/popup_notify_controller.h"
#include "game/ui/rate_us_controller.h"
#include "game/ui/resize_screen_handler.h"
#include "game/ui/settings_controller.h"
#include "game/ui/transition_controller.h"
#include "platform/assets/resources.h"
#include "platform/core/world.h"
#include "platform/ui/ui_camera.h"
#include "platform/ui/ui_root.h"

namespace quarrow {

using moxwork::core::MoxEngine;
using moxwork::utils::A;

namespace {
// One value shared by the whole program rather than held per Game, created on first use so it can
// be set at any time. Empty means no override.
std::optional<int>& StartLevelOverride() {
    static std::optional<int> level;
    return level;
}

// Registers a found object, or says what is missing (later injections of that type then fail).
template <class T>
void RegisterFound(moxwork::inject::MoxInjectContainer& aContainer, T* aObject, const char* aWhat) {
    if (aObject) {
        aContainer.RegisterSingleton<T>(aObject);
    } else {
        A::Warning(std::string("No ") + aWhat + " was found; it is not registered for injection.",
                   Game::kSender);
    }
}
}  // namespace

Game::Game() = default;
Game::~Game() = default;

void Game::DeclareFields(platform::Fields<Game>& f) {
    f.Add("verbosity", &Game::verbosity);
    f.Add("stripHtmlTags", &Game::stripHtmlTags);
    f.Add("BuildVersion", &Game::buildVersion);
    f.Add("thingsDB", &Game::thingsDB);
    f.Add("iconsPreset", &Game::iconsPreset);
    // The fields marked Inject are filled by InjectMono in Start, so Configure has to register
    // their types before that. The fields above are not part of injection.
    f.Add("AdWrapper", &Game::adWrapper).Inject();
    f.Add("UiRoot", &Game::uiRoot).Inject();
    f.Add("UiCamera", &Game::uiCamera).Inject();
    f.Add("LevelManager", &Game::levelManager).Inject();
    f.Add("CameraFollower", &Game::cameraFollower).Inject();
}

void Game::SetStartLevelOverride(std::optional<int> aLevel) {
    StartLevelOverride() = aLevel;
}

void Game::Configure(moxwork::inject::MoxInjectContainer& aContainer) {
    platform::World& world = platform::World::Current();
    aContainer.RegisterSingleton<Game>(this);
    RegisterFound(aContainer, platform::UIRoot::FindScreenRoot(), "UI root");
    RegisterFound(aContainer, world.FindObjectOfType<platform::UICamera>(true), "UI camera");
    // GetComponent looks on the Game's own object, so the level manager has to sit there; the
    // camera, follower and ad wrapper are searched for in the world.
    RegisterFound(aContainer, GetComponent<LevelManager>(), "LevelManager on the Game object");
    RegisterFound(aContainer, world.FindObjectOfType<CameraFollower>(true), "CameraFollower");
    RegisterFound(aContainer, world.FindObjectOfType<AdWrapper>(true), "AdWrapper");
    RegisterFound(aContainer, GetComponent<ResizeScreenHandler>(), "ResizeScreenHandler on the Game object");
    RegisterFound(aContainer, platform::Resources::Load<ThingsDB>(ThingsDB::kResourcePath),
                  "things database");
    RegisterFound(aContainer, platform::Resources::Load<IconsPreset>(IconsPreset::kResourcePath),
                  "icons preset");
}

void Game::Start() {
    try {
        moxwork::inject::MoxInject::InjectMono(this);
    } catch (const std::exception& e) {
        // A failed injection is logged and startup carries on, which is why the injected pointers
        // are tested for null before use further down.
        A::Error(std::string("Injecting the Game failed: ") + e.what(), kSender, this);
    }
    // These settings are shared by all logging through A. They take effect only from here, so an
    // injection error above is still logged under the previous ones.
    A::verbosity = verbosity;
    A::stripHtmlTags = stripHtmlTags;

    if (RemoteConfig* config = RemoteConfig::Current()) {
        // The handler unsubscribes itself when it runs, so one subscription covers a single config
        // update.
        config->EventConfigUpdate.Subscribe(this, &Game::UpdateConfigHandler);
    }
    if (uiRoot) {
        platform::Transform* t = uiRoot->transform();
        // Only the direct children of the root are switched on; objects deeper down keep their own
        // active state.
        for (int i = 0; i < t->childCount(); ++i) {
            platform::GameObject* child = t->GetChild(i)->gameObject();
            if (!child->activeSelf()) child->SetActive(true);
        }
    }

    // The menu and service pointers are kept because the controllers below are created on them.
    auto* menu = MoxEngine::Add<Menu>(0);
    auto* service = MoxEngine::Add<Service>(1);
    MoxEngine::Add<Character>(2);
    MoxEngine::Add<Gameplay>(3);
    MoxEngine::Add<Prisoner>(4);

    auto* transition = menu->Create<TransitionController>();
    menu->Create<FlyingCoinsController>();
    menu->Create<LobbyController>();
    menu->Create<InGameController>();
    menu->Create<DebriefingController>();
    menu->Create<GameOverController>();
    auto* touchStick = menu->Create<TouchStickController>();
    menu->Create<InformationController>();
    menu->Create<PopupNotifyController>();
    menu->Create<HealthBarController>();
    menu->Create<SettingsController>();
    menu->Create<RateUsController>();
    // The two screens the twelve do not include: the pads' flying labels and the leaderboard.
    menu->Create<FlyingLabelsController>();
    menu->Create<LeadboardController>();

    _saveService = service->Create<SaveService>();
    // The transition screen covers the pool and level loading that follows; LevelLoaded hides it
    // again.
    transition->ShowImmediately();
    touchStick->SetEnable(false)->SetVisible(false);

    // The loader is a member because its work can outlast Start. The completion callback is set
    // before StartLoading so that even an immediate finish would reach PoolsLoaded.
    _poolLoader = std::make_unique<moxwork::pools::MoxPoolLoaderSystem>();
    _poolLoader->SetCountPerStep(10)
        ->AddPresets({"Data/effects_pool", "Data/sounds_pool", "Data/things_pool"})
        ->OnComplete([this] { PoolsLoaded(); })
        ->StartLoading();

    if (adWrapper) adWrapper->EventPause.Subscribe(this, &Game::GameFocusLostHandler);

    // Every later level follows the same rule: its saved state may be written once it is loaded, never
    // while it is going.
    if (levelManager) {
        LevelNavigation::Attach(*levelManager);
        levelManager->EventFinishLoading.Subscribe([this] {
            // For the first level the save may not have been read yet. Marking the world ready
            // then could let a fresh world overwrite the stored progress, so LevelLoaded does it
            // after ReadSave.
            if (_saveRead && _saveService) _saveService->MarkWorldReady(true);
        });
        if (LevelLoader* loader = levelManager->Loader()) {
            loader->EventBeginUnloading.Subscribe([this](const std::string&, float) {
                // From the start of unloading the world is incomplete, so saving stays off until
                // the next level has finished loading.
                if (_saveService) _saveService->MarkWorldReady(false);
            });
        }
    }
}

void Game::PoolsLoaded() {
    // Without a level manager startup ends here: LevelLoaded is not called, so the transition
    // screen stays up and the lobby does not open.
    if (!levelManager) {
        A::Error("There is no LevelManager: no level can be loaded.", kSender, this);
        return;
    }
    // Registered before any load is requested, so the first level's completion cannot be missed.
    levelManager->OnLoaded([this] { LevelLoaded(); });
    // Only the level index is needed at this point; the full save is read in LevelLoaded, once
    // there is a world to apply it to.
    SaveBox box = SaveBoxLoader::Load();
    const int total = levelManager->TotalLevels();
    // An override wins over the saved progress and is passed on as given, without a range check
    // here.
    if (StartLevelOverride()) {
        // With 10 levels, saved indexes up to 8 load directly, and 9 or more gives a random level.
        levelManager->LoadLevel(*StartLevelOverride());
    } else if (box.levelIndex < total - 1) {
        levelManager->LoadLevel(box.levelIndex);
    } else {
        levelManager->LoadRandom();
    }
    // Sent once a level has been requested, whether or not it has finished loading.
    StatsWrapper::Track(TrackId::GameStarted);
    A::Verbose("Game started: told the publisher's analytics.", kSender);
}

void Game::LevelLoaded() {
    if (_saveService) {
        // The save is read once per Game, before the world is marked ready; running this again
        // only renews the mark.
        if (!_saveRead) _saveService->ReadSave();
        _saveRead = true;
        _saveService->MarkWorldReady(true);
    }
    _started = true;
    Menu* menu = MoxEngine::Get<Menu>();
    if (menu) {
        if (auto* transition = menu->GetController<TransitionController>()) transition->Hide();
    }
    // The lobby opens a quarter of a second after the transition is told to hide. The callback
    // captures nothing and looks the menu up again, so it holds no pointer that could be stale by
    // then.
    moxwork::core::MoxDelayed::Call(0.25f, [] {
        if (Menu* m = MoxEngine::Get<Menu>()) {
            if (auto* lobby = m->GetController<LobbyController>()) lobby->Show();
        }
    });
}

void Game::Update() {
    // The parts added in Start get their per-frame work through this call, and their fixed-step
    // work through the one below.
    MoxEngine::Execute();
}

void Game::FixedUpdate() {
    MoxEngine::ExecuteFixed();
}

void Game::UpdateConfigHandler() {
    if (RemoteConfig* config = RemoteConfig::Current()) {
        // Unsubscribing first makes this a one-time step: later config updates do not apply the
        // interstitial settings again through here.
        config->EventConfigUpdate.Unsubscribe(this, &Game::UpdateConfigHandler);
    }
    InterstitialSettings::ApplyRemote();
}

void Game::GameFocusLostHandler(bool) {
    // The flag is ignored, so the save is requested on both kinds of pause event. Whether the
    // world is ready is left to the save service, which was told through MarkWorldReady.
    if (_saveService) _saveService->WriteSave();
}

}  // namespace quarrow
