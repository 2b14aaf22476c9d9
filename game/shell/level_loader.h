/*
 * Declares a component whose load and unload work runs as routines, with the outcome visible in
 * two ways: events that carry the scene name and a progress value, and callbacks set through the
 * On... methods. Those setters and the load and unload requests return a LevelLoader pointer, so
 * calls can be chained. LevelManager sets its callbacks before it makes the request.
 */
#pragma once
// LevelLoader: loads and unloads level scenes additively, frame by frame, reporting progress.

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/event.h"
#include "platform/core/fields.h"
#include "platform/core/game_object.h"
#include "platform/runtime/routine.h"

namespace platform {
// A forward declaration is enough because this header only takes the operation by reference.
class AsyncOperation;
}

namespace quarrow {

class LevelLoader : public platform::Component {
    QUARROW_TYPE(LevelLoader, platform::Component)
public:
    static constexpr size_t kHistorySize = 10;

    // (scene name, progress 0..1)
    platform::Event<const std::string&, float> EventBeginLoading;
    platform::Event<const std::string&, float> EventProcessLoading;
    platform::Event<const std::string&, float> EventFinishLoading;
    platform::Event<const std::string&, float> EventBeginUnloading;
    platform::Event<const std::string&, float> EventProcessUnloading;
    platform::Event<const std::string&, float> EventFinishUnloading;

    // Kept for authored data; our scene loading has no background thread to prioritise.
    int loadThreadPriority = 0;
    float delayAfterSceneLoading = 0.25f;
    // The scenes loaded, oldest first.
    std::deque<std::string> scenesHistory;

    // Only the two settings are registered; the scene history and the private state are runtime
    // data and stay out of the field list.
    static void DeclareFields(platform::Fields<LevelLoader>& f) {
        f.Add("loadThreadPriority", &LevelLoader::loadThreadPriority);
        f.Add("delayAfterSceneLoading", &LevelLoader::delayAfterSceneLoading);
    }

    // Returns a reference to the member, so a caller that must keep the name across a scene change
    // should copy it.
    const std::string& CurrentScene() const { return _currentScene; }
    bool HasScene() const { return _hasScene; }
    bool IsBusy() const { return _busy; }

    LevelLoader* LoadScene(const std::string& aName);
    LevelLoader* UnloadScene(const std::string& aName);
    LevelLoader* UnloadCurrentAndLoad(const std::string& aName);
    LevelLoader* OnBeginLoading(std::function<void()> aCallback);
    LevelLoader* OnFinishLoading(std::function<void()> aCallback);
    LevelLoader* OnBeginUnloading(std::function<void()> aCallback);
    LevelLoader* OnFinishUnloading(std::function<void()> aCallback);

private:
    // The name is taken by value so that the routine owns it; a reference could dangle once the
    // caller has returned and the routine is still running.
    platform::Routine Load(std::string aName);
    platform::Routine Unload(std::string aName);
    void FinishUnloadingThenLoad(const std::string& aScene, float aProgress);
    // Raises aEvent with the operation's progress when it has moved since the last report.
    void ReportProgress(const std::string& aName, const platform::AsyncOperation& aOperation,
                        platform::Event<const std::string&, float>& aEvent);

    std::string _currentScene;
    bool _hasScene = false;
    bool _busy = false;
    float _progress = 0.0f;
    std::string _nextScene;
    platform::Callback<> _beginLoadingCallback;
    platform::Callback<> _finishLoadingCallback;
    platform::Callback<> _beginUnloadingCallback;
    platform::Callback<> _finishUnloadingCallback;
};

}  // namespace quarrow
