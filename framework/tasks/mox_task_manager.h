#pragma once
// MoxTaskManager: runs a queue of steps one after another across frames, one step per frame.
//
//   _hint = MoxTaskManager::Do(true)                 // cycled: repeats forever
//               ->Task([this] { return RotateHand(); })
//               ->Delay(0.5f)
//               ->InstantTask([this] { ResetHand(); });
//
// Managers in automatic mode are stepped by the shared task-manager scenario (priority -1 of the root,
// so after every game scenario). A manager is shared: the scenario keeps it alive while it runs, and
// whoever holds the returned pointer keeps it alive afterwards.

#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include "framework/tasks/i_task.h"
#include "platform/core/event.h"

namespace moxwork::tasks {

class MoxTaskManagerScenario;

enum class UpdateMode : int { Auto = 0, Manual = 1 };

class MoxTaskManager : public std::enable_shared_from_this<MoxTaskManager> {
public:
    using Ptr = std::shared_ptr<MoxTaskManager>;

    static Ptr Do(bool aIsCycled = false);
    explicit MoxTaskManager(bool aIsCycled = false);
    ~MoxTaskManager();

    platform::Event<MoxTaskManager*> EventFinished;

    // Steps, each appended (or, for the Urgent forms, put first) and starting the manager if needed.
    MoxTaskManager* Task(std::function<bool()> aProcess, bool aIgnoreCycle = false);
    MoxTaskManager* InstantTask(std::function<void()> aProcess, bool aIgnoreCycle = false);
    MoxTaskManager* UrgentTask(std::function<bool()> aProcess, bool aIgnoreCycle = false);
    MoxTaskManager* UrgentInstantTask(std::function<void()> aProcess, bool aIgnoreCycle = false);
    // With one to five argument values stored for the callback.
    template <class F, class... Args>
    requires(sizeof...(Args) >= 1 && sizeof...(Args) <= 5) MoxTaskManager* TaskWith(F aProcess,
                                                                                    Args... aArgs) {
        return Task(Bind<bool>(std::move(aProcess), std::move(aArgs)...));
    }
    template <class F, class... Args>
    requires(sizeof...(Args) >= 1 && sizeof...(Args) <= 5) MoxTaskManager* InstantTaskWith(F aProcess,
                                                                                           Args... aArgs) {
        return InstantTask(Bind<void>(std::move(aProcess), std::move(aArgs)...));
    }
    // Waits aTime seconds of scaled game time (at least one frame).
    MoxTaskManager* Delay(float aTime, bool aIgnoreCycle = false);
    MoxTaskManager* UrgentDelay(float aTime, bool aIgnoreCycle = false);
    // Runs once, one frame after the last step finished (replaces an earlier one).
    MoxTaskManager* OnComplete(std::function<void()> aCallback);
    MoxTaskManager* SetUpdateMode(UpdateMode aMode);

    // One step; the scenario calls it in Auto mode, the owner in Manual mode. A step's own code may do
    // anything to its manager (break, kill, add steps, switch modes, drop the last reference); a call of
    // Execute from inside a step does nothing.
    void Execute();
    // Ends the running step now, as if it had finished.
    void Break();
    // Stops the manager and releases and removes every queued step (the running one stays recorded).
    void Kill();

    bool IsCycled() const { return _isCycled; }
    void SetCycled(bool aCycled) { _isCycled = aCycled; }
    bool IsPaused() const { return _isPaused; }
    void SetPaused(bool aPaused) { _isPaused = aPaused; }
    bool IsStarted() const { return _isStarted; }
    bool HasTask() const { return _currentTask != nullptr; }
    int TaskCount() const { return static_cast<int>(_queue.size()); }
    UpdateMode GetUpdateMode() const { return _updateMode; }

    // The shared scenario; added to the engine with priority -1 on first use.
    static MoxTaskManagerScenario* Scenario();

private:
    template <class R, class F, class... Args>
    static std::function<R()> Bind(F aProcess, Args... aArgs) {
        return [aProcess = std::move(aProcess), args = std::make_tuple(std::move(aArgs)...)]() mutable -> R {
            return std::apply(aProcess, args);
        };
    }
    MoxTaskManager* Append(std::unique_ptr<ITask> aTask, bool aUrgent);
    std::unique_ptr<ITask> DelayTask(float aTime, bool aIgnoreCycle);
    bool DelayProcess(float aTime);
    void Start();
    void Stop();
    void Enlist();
    void NextTask(bool aIgnoreCycle);
    // Releases and frees a step, unless it is the one whose code is running: that one is parked and goes
    // when its code has returned.
    void Retire(std::unique_ptr<ITask> aTask);

    platform::Callback<> _completeDelegate;
    std::vector<std::unique_ptr<ITask>> _queue;
    // The running step; null when there is none.
    std::unique_ptr<ITask> _currentTask;
    // The step whose code is running right now (inside Execute), and whether it asked to be broken off:
    // a step that breaks, kills or restarts its own manager ends when its code returns, not under it.
    ITask* _executing = nullptr;
    bool _breakRequested = false;
    // The running step, once its manager let go of it while its code ran.
    std::unique_ptr<ITask> _retired;
    float _delay = 0.0f;
    UpdateMode _updateMode = UpdateMode::Auto;
    bool _isCycled = false;
    bool _isPaused = false;
    bool _isStarted = false;
};

}  // namespace moxwork::tasks
