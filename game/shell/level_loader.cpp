/*
 * Loads and unloads scenes as routines that wait frame by frame for the scene manager, reporting
 * the start and finish both as events and through callbacks. A scene swap chains the two: the
 * finish event of the unload starts the load. Both directions share _progress and reset it as they
 * begin; _busy is set on request and cleared just before the finish event. A failed operation is
 * logged but still runs to its finish reports.
 */
#include "game/shell/level_loader.h"

#include <chrono>

#include "framework/utils/a.h"
#include "framework/utils/format.h"
#include "framework/utils/mox_math.h"
#include "platform/assets/scene_manager.h"

namespace quarrow {

using moxwork::utils::A;
using moxwork::utils::Format;

namespace {
class Stopwatch {
public:
    Stopwatch() : _start(std::chrono::steady_clock::now()) {}
    long long Milliseconds() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                     _start)
            .count();
    }

private:
    std::chrono::steady_clock::time_point _start;
};
}  // namespace

LevelLoader* LevelLoader::OnBeginLoading(std::function<void()> aCallback) {
    _beginLoadingCallback.Set(std::move(aCallback));
    return this;
}
LevelLoader* LevelLoader::OnFinishLoading(std::function<void()> aCallback) {
    _finishLoadingCallback.Set(std::move(aCallback));
    return this;
}
LevelLoader* LevelLoader::OnBeginUnloading(std::function<void()> aCallback) {
    _beginUnloadingCallback.Set(std::move(aCallback));
    return this;
}
LevelLoader* LevelLoader::OnFinishUnloading(std::function<void()> aCallback) {
    _finishUnloadingCallback.Set(std::move(aCallback));
    return this;
}

LevelLoader* LevelLoader::LoadScene(const std::string& aName) {
    _busy = true;
    platform::StartRoutine(this, Load(aName));
    return this;
}

LevelLoader* LevelLoader::UnloadScene(const std::string& aName) {
    _busy = true;
    platform::StartRoutine(this, Unload(aName));
    return this;
}

// The target is kept in _nextScene because the load starts later, in the handler, when aName may
// be gone.
LevelLoader* LevelLoader::UnloadCurrentAndLoad(const std::string& aName) {
    _nextScene = aName;
    EventFinishUnloading.Subscribe(this, &LevelLoader::FinishUnloadingThenLoad);
    return UnloadScene(_currentScene);
}

void LevelLoader::FinishUnloadingThenLoad(const std::string&, float) {
    // Without this, a later plain UnloadScene would load _nextScene again.
    EventFinishUnloading.Unsubscribe(this, &LevelLoader::FinishUnloadingThenLoad);
    LoadScene(_nextScene);
}

void LevelLoader::ReportProgress(const std::string& aName, const platform::AsyncOperation& aOperation,
                                 platform::Event<const std::string&, float>& aEvent) {
    // The callers poll every frame, so an unchanged value is not raised again; a first reading of
    // 0 is skipped too, as _progress already starts there.
    if (moxwork::utils::MoxMath::Equal(aOperation.progress(), _progress, 1e-6f)) return;
    _progress = aOperation.progress();
    aEvent.Raise(aName, _progress);
}

// aName is taken by value because the routine outlives the call that started it; a reference could
// dangle after the first wait.
platform::Routine LevelLoader::Load(std::string aName) {
    A::Verbose("Start loading `" + aName + "` scene.", "[LevelLoader]");
    Stopwatch stopwatch;
    _progress = 0.0f;
    _beginLoadingCallback.Invoke();
    EventBeginLoading.Raise(aName, 0.0f);

    std::shared_ptr<platform::AsyncOperation> operation = platform::SceneManager::LoadSceneAsync(aName);
    operation->SetAllowSceneActivation(false);
    while (!operation->isDone()) {
        ReportProgress(aName, *operation, EventProcessLoading);
        // Activation stays off until progress reaches 0.9: at 0.5 the loop only reports, at 0.9 it
        // lets the scene activate and keeps waiting for isDone.
        if (operation->progress() >= 0.9f) operation->SetAllowSceneActivation(true);
        co_await platform::NextFrame();
    }
    if (operation->failed()) {
        // The game goes on without the level rather than waiting behind the curtain for ever.
        A::Error("Scene `" + aName + "` could not be loaded.", "[LevelLoader]", this);
    }
    co_await platform::WaitForSeconds(delayAfterSceneLoading);

    _progress = 1.0f;
    EventProcessLoading.Raise(aName, 1.0f);
    // Only a successful load becomes the current scene and enters the history, whose oldest names
    // leave from the front once it exceeds kHistorySize.
    if (!operation->failed()) {
        _currentScene = aName;
        _hasScene = true;
        scenesHistory.push_back(aName);
        while (scenesHistory.size() > kHistorySize)
            scenesHistory.pop_front();
    }
    A::Verbose(Format("Scene `{0}` loaded in {1} ms.", aName, stopwatch.Milliseconds()), "[LevelLoader]");
    _busy = false;
    EventFinishLoading.Raise(aName, _progress);
    _finishLoadingCallback.Invoke();
}

// Taking aName by value matters here: UnloadCurrentAndLoad passes _currentScene itself, which is
// cleared below while the name is still needed for the log.
platform::Routine LevelLoader::Unload(std::string aName) {
    A::Verbose("Start unloading `" + aName + "` scene.", "[LevelLoader]");
    Stopwatch stopwatch;
    co_await platform::WaitForSeconds(0.1f);
    _progress = 0.0f;
    _beginUnloadingCallback.Invoke();
    EventBeginUnloading.Raise(aName, 0.0f);

    std::shared_ptr<platform::AsyncOperation> operation = platform::SceneManager::UnloadSceneAsync(aName);
    while (!operation->isDone()) {
        ReportProgress(aName, *operation, EventProcessUnloading);
        co_await platform::NextFrame();
    }
    if (operation->failed()) A::Error("Scene `" + aName + "` could not be unloaded.", "[LevelLoader]", this);
    _progress = 1.0f;
    EventProcessUnloading.Raise(aName, 1.0f);
    _hasScene = false;
    _currentScene.clear();
    A::Verbose(Format("Scene `{0}` unloaded in {1}ms.", aName, stopwatch.Milliseconds()), "[LevelLoader]");
    // Cleared before the event because a handler may call LoadScene, as a scene swap does, and set
    // the flag again; clearing it afterwards would hide that load.
    _busy = false;
    // The event carries the last name in the history, which need not be the scene just unloaded,
    // or an empty text when the history is empty.
    const std::string newest = scenesHistory.empty() ? std::string() : scenesHistory.back();
    EventFinishUnloading.Raise(newest, _progress);
    _finishUnloadingCallback.Invoke();
}

}  // namespace quarrow
