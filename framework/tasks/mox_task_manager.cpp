/*
 * Runs queued steps one at a time, calling the current one every frame until it reports that it is
 * done. Appending a step starts the manager, which in Auto mode lists itself with a scenario in
 * the engine; in Manual mode the owner calls Execute. NextTask moves steps between the queue and
 * the current slot, sending finished ones to the back when the manager is cycled. Auto mode needs
 * a manager owned by a shared pointer, as Do provides, because the scenario's list shares
 * ownership while it runs.
 */
#include "framework/tasks/mox_task_manager.h"

#include <algorithm>

#include "framework/core/mox_engine.h"
#include "framework/tasks/mox_task.h"
#include "framework/tasks/mox_task_manager_scenario.h"
#include "framework/utils/a.h"
#include "platform/core/time.h"

namespace moxwork::tasks {
namespace {
// The scenario, once it has joined the engine's root; forgotten when the engine shuts down.
MoxTaskManagerScenario*& TheScenario() {
    static MoxTaskManagerScenario* scenario = nullptr;
    return scenario;
}
}  // namespace

// The local name is a reference to the static pointer, so the assignment below is seen by later
// calls. Shutdown resets that pointer, and the next call then adds a fresh scenario.
MoxTaskManagerScenario* MoxTaskManager::Scenario() {
    MoxTaskManagerScenario*& scenario = TheScenario();
    if (!scenario) {
        // One subscription for the life of the process, however often the engine restarts.
        static const bool forgetsOnShutdown = [] {
            core::MoxEngine::EventShutdown().Subscribe([] { TheScenario() = nullptr; });
            return true;
        }();
        (void)forgetsOnShutdown;
        scenario = core::MoxEngine::Add<MoxTaskManagerScenario>(-1);
    }
    return scenario;
}

MoxTaskManager::Ptr MoxTaskManager::Do(bool aIsCycled) {
    return std::make_shared<MoxTaskManager>(aIsCycled);
}

MoxTaskManager::MoxTaskManager(bool aIsCycled) : _isCycled(aIsCycled) {
    _queue.reserve(8);
}

MoxTaskManager::~MoxTaskManager() = default;

// Urgent steps go to the front of the queue but do not interrupt the current one. While A runs,
// adding urgent B and then urgent C gives the order A, C, B.
MoxTaskManager* MoxTaskManager::Append(std::unique_ptr<ITask> aTask, bool aUrgent) {
    if (aUrgent) {
        _queue.insert(_queue.begin(), std::move(aTask));
    } else {
        _queue.push_back(std::move(aTask));
    }
    // Does nothing when already running; otherwise it moves the first queued step into the current
    // slot at once.
    Start();
    return this;
}

MoxTaskManager* MoxTaskManager::Task(std::function<bool()> aProcess, bool aIgnoreCycle) {
    return Append(std::make_unique<MoxTask>(std::move(aProcess), aIgnoreCycle), false);
}

MoxTaskManager* MoxTaskManager::InstantTask(std::function<void()> aProcess, bool aIgnoreCycle) {
    return Append(std::make_unique<MoxInstantTask>(std::move(aProcess), aIgnoreCycle), false);
}

MoxTaskManager* MoxTaskManager::UrgentTask(std::function<bool()> aProcess, bool aIgnoreCycle) {
    return Append(std::make_unique<MoxTask>(std::move(aProcess), aIgnoreCycle), true);
}

MoxTaskManager* MoxTaskManager::UrgentInstantTask(std::function<void()> aProcess, bool aIgnoreCycle) {
    return Append(std::make_unique<MoxInstantTask>(std::move(aProcess), aIgnoreCycle), true);
}

// The step keeps a raw pointer to this manager and uses its _delay, so it must stay in the queue
// of the manager that made it.
std::unique_ptr<ITask> MoxTaskManager::DelayTask(float aTime, bool aIgnoreCycle) {
    return std::make_unique<MoxTask>([this, aTime] { return DelayProcess(aTime); }, aIgnoreCycle);
}

MoxTaskManager* MoxTaskManager::Delay(float aTime, bool aIgnoreCycle) {
    return Append(DelayTask(aTime, aIgnoreCycle), false);
}

MoxTaskManager* MoxTaskManager::UrgentDelay(float aTime, bool aIgnoreCycle) {
    return Append(DelayTask(aTime, aIgnoreCycle), true);
}

MoxTaskManager* MoxTaskManager::OnComplete(std::function<void()> aCallback) {
    _completeDelegate.Set(std::move(aCallback));
    return this;
}

MoxTaskManager* MoxTaskManager::SetUpdateMode(UpdateMode aMode) {
    if (aMode == _updateMode) return this;
    _updateMode = aMode;
    // A manager that is not started needs no change to the list, since Start reads the mode
    // itself.
    if (_isStarted) {
        if (aMode == UpdateMode::Manual) {
            Scenario()->Remove(this);
        } else {
            Enlist();
        }
    }
    return this;
}

// With aTime 1.0 and frames of 0.4 the sum goes 0.4, 0.8, 1.2 and ends on the third call. The
// extra 0.2 is dropped, and the reset lets the next delay, or the next cycle of this one, count
// from zero.
bool MoxTaskManager::DelayProcess(float aTime) {
    const float d = _delay + platform::Time::deltaTime();
    if (d >= aTime) {
        _delay = 0.0f;
        return true;
    }
    _delay = d;
    return false;
}

void MoxTaskManager::Start() {
    if (_isStarted) return;
    if (_updateMode == UpdateMode::Auto) Enlist();
    NextTask(false);
    _isPaused = false;
    _isStarted = true;
}

void MoxTaskManager::Enlist() {
    // The lock gives null when no shared pointer owns the manager, for example one on the stack.
    // It is then not listed, so the scenario does not call its Execute.
    Ptr self = weak_from_this().lock();
    if (!self) {
        utils::A::Error(
            "A task manager made outside MoxTaskManager::Do cannot run in Auto mode; create it with "
            "Do() or switch it to Manual and call Execute() yourself.",
            "[MoxTaskManager]");
        return;
    }
    Scenario()->Add(self);
}

void MoxTaskManager::Stop() {
    if (!_isStarted) return;
    if (_updateMode == UpdateMode::Auto) Scenario()->Remove(this);
    _isStarted = false;
}

// A step still inside its own Execute is parked in _retired, because releasing it would destroy
// the function being run; Execute releases it after the call returns.
void MoxTaskManager::Retire(std::unique_ptr<ITask> aTask) {
    if (!aTask) return;
    if (aTask.get() == _executing) {
        _retired = std::move(aTask);
        return;
    }
    aTask->Release();
}

void MoxTaskManager::NextTask(bool aIgnoreCycle) {
    if (_currentTask) {
        // In a cycled manager with A, B and C, where B ignores the cycle, the run is A, B, C, A,
        // C, A, C. Requeuing comes before the pull below, so a lone cycled step returns straight
        // to the current slot.
        if (_isCycled && !aIgnoreCycle) {
            _queue.push_back(std::move(_currentTask));
        } else {
            Retire(std::move(_currentTask));
        }
    }
    if (!_queue.empty()) {
        _currentTask = std::move(_queue.front());
        _queue.erase(_queue.begin());
    }
}

void MoxTaskManager::Execute() {
    // The _executing test turns away a step that calls Execute on its own manager.
    if (!_isStarted || _isPaused || _executing) return;
    // Keep ourselves alive through the step and the callbacks: Stop drops the scenario's reference, and a
    // step or a listener may drop its owner's.
    Ptr self = weak_from_this().lock();
    if (!_currentTask) {
        // The empty slot is noticed one call after the last step ended. Stopping before the
        // notifications means that a step appended by a listener goes through Start and is listed
        // again.
        Stop();
        EventFinished.Raise(this);
        _completeDelegate.Invoke();
        return;
    }
    ITask* task = _currentTask.get();
    _executing = task;
    _breakRequested = false;
    const bool finished = task->Execute();
    _executing = nullptr;
    // The step may have changed the current slot itself, for example by calling Stop and then
    // appending, which makes Start advance. Comparing the pointers first avoids advancing twice
    // and avoids touching a step that is no longer current.
    if (_currentTask.get() == task && (finished || _breakRequested)) NextTask(task->IgnoreCycle());
    if (_retired) {
        std::unique_ptr<ITask> retired = std::move(_retired);
        retired->Release();
    }
}

void MoxTaskManager::Break() {
    if (!_currentTask) return;
    // Freeing the step while its own code runs would pull the code out from under it.
    if (_currentTask.get() == _executing) {
        // Execute sees the request once the step returns and moves on even if the step reported
        // false.
        _breakRequested = true;
        return;
    }
    NextTask(_currentTask->IgnoreCycle());
}

void MoxTaskManager::Kill() {
    Stop();
    std::vector<std::unique_ptr<ITask>> queue;
    // The steps are dropped from a local vector, so code run while a callback is destroyed cannot
    // disturb this loop. Neither the finished event nor the completion callback is raised.
    queue.swap(_queue);
    for (auto& t : queue)
        Retire(std::move(t));
}

// --- Scenario --------------------------------------------------------------------------------------------

void MoxTaskManagerScenario::Add(const std::shared_ptr<MoxTaskManager>& aManager) {
    // The list's reference keeps a running manager alive even if the caller dropped the pointer
    // from Do. Duplicates are not checked here.
    _managers.Append(aManager);
}

void MoxTaskManagerScenario::Remove(const MoxTaskManager* aManager) {
    // The first listing only, as a list removal would.
    bool removed = false;
    _managers.RemoveIf([&](const std::shared_ptr<MoxTaskManager>& m) {
        if (removed || m.get() != aManager) return false;
        removed = true;
        return true;
    });
}

void MoxTaskManagerScenario::KillAll() {
    // Killing a started Auto manager removes it from this same list during the walk.
    _managers.WalkBackward([](const std::shared_ptr<MoxTaskManager>& aManager) { aManager->Kill(); });
}

void MoxTaskManagerScenario::AddedToEngine() {
    _managers.Clear();
    _managers.Reserve(32);
}

// Drops the references without calling Kill, so managers get no finished event from here.
void MoxTaskManagerScenario::RemovedFromEngine() {
    _managers.Clear();
}

void MoxTaskManagerScenario::Execute() {
    core::MoxScenario::Execute();
    // The walk holds its own reference to each manager while it runs: finishing removes it from the list.
    _managers.WalkBackward([](const std::shared_ptr<MoxTaskManager>& aManager) { aManager->Execute(); });
}

}  // namespace moxwork::tasks
