/*
 * Drives the main loop: each frame advances the clock once, runs the fixed steps that are due,
 * then updates, routines and late updates, with hooks called between these stages. Run repeats
 * Frame until a quit or the frame limit; the overload without arguments picks the frame's duration
 * and passes it to the other. Time left over from fixed steps is carried between frames in an
 * accumulator.
 */
#include "platform/runtime/application.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/runtime/routine_scheduler.h"
#include "platform/runtime/runtime.h"

namespace platform {
namespace {
Application* gCurrent = nullptr;

double RealSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

Application* Application::Current() {
    return gCurrent;
}

Application::Application(const ApplicationSettings& aSettings) : _settings(aSettings), _previous(gCurrent) {
    if (_settings.maxFixedStepsPerFrame < 1) _settings.maxFixedStepsPerFrame = 1;
    // Written as a negated comparison so that NaN is replaced too, along with zero and negative
    // values.
    if (!(_settings.maximumDeltaTime > 0.0f)) _settings.maximumDeltaTime = 0.25f;
    Time::SetFixedDeltaTime(_settings.fixedDeltaTime);
    for (auto& list : _hooks)
        list.reserve(8);
    Runtime::Current();  // starts listening to the world
    gCurrent = this;
}

Application::~Application() {
    // Restores the application that was current at construction, unless another has taken over
    // since.
    if (gCurrent == this) gCurrent = _previous;
}

Application::HookId Application::AddHook(FramePhase aPhase, std::function<void()> aHook, int aOrder) {
    auto& list = _hooks[static_cast<int>(aPhase)];
    const HookId id = _nextHook++;
    // Finds the first hook with a greater order, so equal orders keep their adding order: adding
    // order 0 to 0, 0, 5 inserts before the 5.
    auto at =
        std::upper_bound(list.begin(), list.end(), aOrder, [](int o, const Hook& h) { return o < h.order; });
    list.insert(at, Hook{id, aOrder, std::move(aHook)});
    return id;
}

void Application::RemoveHook(HookId aId) {
    for (auto& list : _hooks) {
        std::erase_if(list, [aId](const Hook& h) { return h.id == aId; });
    }
}

void Application::RunHooks(FramePhase aPhase) {
    auto& list = _hooks[static_cast<int>(aPhase)];
    for (size_t i = 0; i < list.size(); ++i)
        list[i].call();
}

void Application::Frame(float aUnscaledSeconds) {
    float dt = aUnscaledSeconds;
    // Negative times and NaN become 0.
    if (!(dt >= 0.0f)) dt = 0.0f;
    dt = std::min(dt, _settings.maximumDeltaTime);
    Time::BeginFrame(dt);
    Runtime& runtime = Runtime::Current();

    RunHooks(FramePhase::Input);
    runtime.RunStarts();

    _fixedAccumulator += static_cast<double>(Time::deltaTime());
    const double step = static_cast<double>(Time::fixedDeltaTime());
    int steps = 0;
    // A hair of tolerance, so that frames which are an exact multiple of the step in decimal do not
    // lose a step to binary rounding.
    while (_fixedAccumulator + 1e-9 >= step && steps < _settings.maxFixedStepsPerFrame) {
        Time::SetInFixedTimeStep(true);
        Time::AdvanceFixedTime();
        runtime.RunFixedUpdates();
        RunHooks(FramePhase::FixedStep);
        Time::SetInFixedTimeStep(false);
        _fixedAccumulator -= step;
        ++steps;
    }
    // Reached with a full step left only when the cap stopped the loop. At the default settings a
    // 0.25 frame runs 8 steps, leaving 0.09, which is cut to about 0.01.
    if (_fixedAccumulator >= step)
        _fixedAccumulator = std::fmod(_fixedAccumulator, step);  // drop the backlog
    // The tolerance can let a step start slightly early and leave a tiny negative remainder.
    if (_fixedAccumulator < 0.0) _fixedAccumulator = 0.0;

    RunHooks(FramePhase::BeforeUpdate);
    runtime.RunUpdates();
    RoutineScheduler::Current().Step();
    RunHooks(FramePhase::AfterUpdate);
    runtime.RunLateUpdates();
    RunHooks(FramePhase::AfterLateUpdate);
    World::Current().FlushDestroyed();
    RunHooks(FramePhase::Present);
    ++_framesRun;
}

void Application::Frame() {
    if (deterministic()) {
        Frame(_settings.fixedFrameTime);
        return;
    }
    const double now = RealSeconds();
    // The first measured frame has no predecessor and counts as 0 seconds.
    const double dt = _lastRealTime < 0.0 ? 0.0 : now - _lastRealTime;
    _lastRealTime = now;
    Frame(static_cast<float>(dt));
}

int64_t Application::Run() {
    const int64_t start = _framesRun;
    while (!_quitRequested) {
        // Counted from this call's start, so frames run earlier do not use up the limit; a limit
        // of 0 runs none.
        if (_settings.frameLimit >= 0 && _framesRun - start >= _settings.frameLimit) break;
        Frame();
    }
    EventQuitting.Raise();
    return _framesRun - start;
}

}  // namespace platform
