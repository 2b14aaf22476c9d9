#pragma once
// Game: the start scene's bootstrap. When its object is created it registers the shared objects for
// injection; on its first frame it builds the scenario set, the screen controllers and the save service,
// covers the screen and loads the pools; once they are loaded it loads the saved level, applies the world
// save and shows the lobby. From then on it drives the engine every frame and every physics step.

#include <memory>
#include <optional>

#include "framework/inject/mox_abstract_bootstrapper.h"
#include "framework/utils/verbosity.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace platform {
class UIRoot;
class UICamera;
}  // namespace platform

namespace moxwork::pools {
class MoxPoolLoaderSystem;
}

namespace quarrow {

class AdWrapper;
class BuildVersion;
class CameraFollower;
class IconsPreset;
class LevelManager;
class SaveService;
class ThingsDB;

class Game : public moxwork::inject::MoxAbstractBootstrapper {
    QUARROW_TYPE(Game, moxwork::inject::MoxAbstractBootstrapper)
public:
    static constexpr const char* kSender = "[Game]";

    Game();
    ~Game() override;

    moxwork::utils::Verbosity verbosity = moxwork::utils::Verbosity::Verbose;
    bool stripHtmlTags = false;
    platform::Ref<BuildVersion> buildVersion;
    platform::Ref<ThingsDB> thingsDB;
    platform::Ref<IconsPreset> iconsPreset;

    // Filled by injection on the first frame.
    AdWrapper* adWrapper = nullptr;
    platform::UIRoot* uiRoot = nullptr;
    platform::UICamera* uiCamera = nullptr;
    LevelManager* levelManager = nullptr;
    CameraFollower* cameraFollower = nullptr;

    static void DeclareFields(platform::Fields<Game>& f);

    // The level to start instead of the saved one (the --level flag).
    static void SetStartLevelOverride(std::optional<int> aLevel);

    void Configure(moxwork::inject::MoxInjectContainer& aContainer) override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    void UpdateConfigHandler();
    void GameFocusLostHandler(bool aPaused);

    SaveService* saveService() const { return _saveService; }
    // True once the first level has loaded and its save has been applied.
    bool IsStarted() const { return _started; }

private:
    void PoolsLoaded();
    void LevelLoaded();

    std::unique_ptr<moxwork::pools::MoxPoolLoaderSystem> _poolLoader;
    SaveService* _saveService = nullptr;
    bool _saveRead = false;
    bool _started = false;
};

}  // namespace quarrow
