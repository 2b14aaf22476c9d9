#pragma once
// LevelManager: chooses levels (by index or by a weighted draw) and ties level scenes to the engine:
// once a level is loaded its entities under "Stage" join and the systems initialise; before it
// unloads the systems deinitialise, the entities leave and the systems clean up.

#include <functional>
#include <string>
#include <vector>

#include "game/shell/level_loader.h"
#include "game/shell/levels_preset.h"
#include "platform/core/ref.h"

namespace quarrow {

class LevelManager : public platform::Component {
    QUARROW_TYPE(LevelManager, platform::Component)
public:
    struct RandomLevelItem {
        int levelIndex = 0;
        float probability = 1.0f;
    };

    platform::Event<> EventFinishLoading;

    platform::Ref<LevelsPreset> levelsPreset;
    std::string entityContainerName = "Stage";
    bool setLoadedSceneAsActive = false;

    static void DeclareFields(platform::Fields<LevelManager>& f) {
        f.Add("levelsPreset", &LevelManager::levelsPreset);
        f.Add("entityContainerName", &LevelManager::entityContainerName);
        f.Add("setLoadedSceneAsActive", &LevelManager::setLoadedSceneAsActive);
    }

    void Awake() override;

    int TotalLevels() const;
    std::string LastScene() const;
    const std::deque<std::string>& ScenesHistory() const;
    bool IsLevelLoaded() const { return _loader && _loader->HasScene(); }
    LevelLoader* Loader() const { return _loader.Get(); }

    LevelManager* LoadLevel(int aLevelIndex);
    LevelManager* LoadLevel(const std::string& aLevelName);
    LevelManager* LoadRandom();
    LevelManager* UnloadCurrentAndLoad(int aLevelIndex);
    LevelManager* UnloadCurrentAndLoad(const std::string& aLevelName);
    LevelManager* UnloadCurrentAndLoadRandom();
    LevelManager* UnloadLevel(const std::string& aLevelName);
    LevelManager* OnLoaded(std::function<void()> aCallback);
    LevelManager* OnUnloaded(std::function<void()> aCallback);

    // Draws a level index by weight; a level just drawn cannot come next, the others grow more likely.
    int SelectRandomLevel();
    const std::vector<RandomLevelItem>& RandomTable() const { return _randomLevels; }

private:
    bool CheckIndex(int aLevelIndex) const;
    void LoadedSteps();
    void UnloadSteps();

    std::vector<RandomLevelItem> _randomLevels;
    bool _randomBuilt = false;
    platform::Ref<LevelLoader> _loader;
    platform::Callback<> _loadedCallback;
    platform::Callback<> _unloadedCallback;
};

}  // namespace quarrow
