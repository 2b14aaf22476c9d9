/*
 * Turns a level index, a scene name or a weighted draw into a request to the LevelLoader on the
 * same object. Index calls are checked against the preset and then forwarded to the overload that
 * takes a scene name; random calls go through the index overload. The name overloads hang
 * LoadedSteps and UnloadSteps on the loader's callbacks before starting it, and those two methods
 * drive the engine.
 */
#include "game/shell/level_manager.h"

#include "framework/core/mox_engine.h"
#include "framework/utils/a.h"
#include "framework/utils/format.h"
#include "framework/utils/mox_random.h"
#include "platform/assets/scene_manager.h"

namespace quarrow {

using moxwork::core::MoxEngine;
using moxwork::utils::A;

void LevelManager::Awake() {
    _loader = GetComponent<LevelLoader>();
    // Assert takes the failure condition, not the expected one, so it reports when the loader is
    // null.
    A::Assert(!_loader, "The LevelLoader component is required on the same object as the LevelManager.",
              "[LevelManager]", this);
}

// Without a preset the count is 0, so CheckIndex rejects every index and the callers never reach
// the null preset.
int LevelManager::TotalLevels() const {
    A::Assert(!levelsPreset, "LevelsPreset is not setted!", "[LevelManager]", this);
    return levelsPreset ? static_cast<int>(levelsPreset->levels.size()) : 0;
}

std::string LevelManager::LastScene() const {
    return _loader && !_loader->scenesHistory.empty() ? _loader->scenesHistory.back() : std::string();
}

const std::deque<std::string>& LevelManager::ScenesHistory() const {
    // The static deque gives the returned reference something lasting to point at when there is no
    // loader.
    static const std::deque<std::string> empty;
    return _loader ? _loader->scenesHistory : empty;
}

bool LevelManager::CheckIndex(int aLevelIndex) const {
    if (aLevelIndex >= 0 && aLevelIndex < TotalLevels()) return true;
    A::Warning(moxwork::utils::Format("Index of level out of bounds ({0}).", aLevelIndex), "[LevelManager]",
               this);
    return false;
}

LevelManager* LevelManager::LoadLevel(int aLevelIndex) {
    if (CheckIndex(aLevelIndex)) LoadLevel(levelsPreset->levels[static_cast<size_t>(aLevelIndex)].sceneName);
    return this;
}

LevelManager* LevelManager::LoadLevel(const std::string& aLevelName) {
    if (!_loader) return this;
    // Set before the request, so the callback is in place however soon the load finishes.
    _loader->OnFinishLoading([this] { LoadedSteps(); });
    _loader->LoadScene(aLevelName);
    return this;
}

LevelManager* LevelManager::LoadRandom() {
    return LoadLevel(SelectRandomLevel());
}

LevelManager* LevelManager::UnloadCurrentAndLoad(int aLevelIndex) {
    if (CheckIndex(aLevelIndex)) {
        UnloadCurrentAndLoad(levelsPreset->levels[static_cast<size_t>(aLevelIndex)].sceneName);
    }
    return this;
}

LevelManager* LevelManager::UnloadCurrentAndLoad(const std::string& aLevelName) {
    if (!_loader) return this;
    // Hooked to the beginning of the unload because UnloadSteps still needs the entities of the
    // outgoing scene.
    _loader->OnBeginUnloading([this] { UnloadSteps(); });
    _loader->OnFinishLoading([this] { LoadedSteps(); });
    _loader->UnloadCurrentAndLoad(aLevelName);
    return this;
}

LevelManager* LevelManager::UnloadCurrentAndLoadRandom() {
    return UnloadCurrentAndLoad(SelectRandomLevel());
}

LevelManager* LevelManager::UnloadLevel(const std::string& aLevelName) {
    if (!_loader) return this;
    _loader->OnBeginUnloading([this] { UnloadSteps(); });
    _loader->UnloadScene(aLevelName);
    return this;
}

LevelManager* LevelManager::OnLoaded(std::function<void()> aCallback) {
    _loadedCallback.Set(std::move(aCallback));
    return this;
}

LevelManager* LevelManager::OnUnloaded(std::function<void()> aCallback) {
    _unloadedCallback.Set(std::move(aCallback));
    return this;
}

// Lays the weights end to end and picks the interval that holds r. With weights 1, 1, 1 and a
// random value of 0.5, r is 1.5, which falls in the second interval; the weights then become 1.05,
// 0, 1.05.
int LevelManager::SelectRandomLevel() {
    // The table is built on the first draw and kept with its changed weights, so the preset must
    // be assigned before then.
    if (!_randomBuilt) {
        _randomBuilt = true;
        const int total = TotalLevels();
        for (int i = 0; i < total; ++i) {
            if (levelsPreset->levels[static_cast<size_t>(i)].isAllowForRandomSelection) {
                _randomLevels.push_back({i, 1.0f});
            }
        }
    }
    // With no level open to random choice the result is index 0, which CheckIndex still tests
    // before a load.
    if (_randomLevels.empty()) return 0;
    float total = 0.0f;
    for (const auto& item : _randomLevels)
        total += item.probability;
    const float r = total * moxwork::utils::MoxRandom::Value();
    float s = 0.0f;
    size_t selected = _randomLevels.size() - 1;  // rounding can leave r a hair above the last interval
    for (size_t i = 0; i < _randomLevels.size(); ++i) {
        if (s <= r && r <= s + _randomLevels[i].probability) {
            selected = i;
            break;
        }
        s += _randomLevels[i].probability;
    }
    // Raise every weight first and zero the drawn one afterwards; in the other order it would keep
    // 0.05.
    for (auto& item : _randomLevels)
        item.probability += 0.05f;
    _randomLevels[selected].probability = 0.0f;
    // The slot in the table is not the level index: if only levels 0 and 2 are allowed, slot 1
    // stands for level 2.
    return _randomLevels[selected].levelIndex;
}

// The order matters: entities are registered before the engine initialises, and listeners hear of
// the load only when both are done.
void LevelManager::LoadedSteps() {
    if (setLoadedSceneAsActive && _loader) {
        if (platform::Scene* scene = platform::SceneManager::GetSceneByName(_loader->CurrentScene())) {
            platform::SceneManager::SetActiveScene(scene);
        }
    }
    MoxEngine::AddEntitiesFromHierarchy(entityContainerName);
    MoxEngine::Initialize();
    EventFinishLoading.Raise();
    _loadedCallback.Invoke();
}

// Mirrors LoadedSteps: systems deinitialise while their entities are still registered, and the
// callback comes last.
void LevelManager::UnloadSteps() {
    MoxEngine::Deinitialize();
    MoxEngine::RemoveEntitiesFromHierarchy(entityContainerName);
    MoxEngine::Cleanup();
    _unloadedCallback.Invoke();
}

}  // namespace quarrow
