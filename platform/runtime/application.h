#pragma once
// Application: the main loop.
//
// Every frame, in this order:
//   1. the clock advances (real time, or a fixed frame time in deterministic mode; a frame never
//      counts more than maximumDeltaTime);
//   2. Input hooks (events, input devices, pause/quit reports);
//   3. Start for components enabled since the last frame;
//   4. the physics steps that are due (fixedDeltaTime each, at most maxFixedStepsPerFrame): each step
//      calls the components' FixedUpdate, then the FixedStep hooks (the physics simulation);
//   5. BeforeUpdate hooks (asynchronous scene loading), then the components' Update;
//   6. routines, then AfterUpdate hooks (tweens), then the components' LateUpdate, then
//      AfterLateUpdate hooks;
//   7. destruction of what was destroyed during the frame;
//   8. Present hooks (drawing, audio).

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/event.h"

namespace platform {

enum class FramePhase : int {
    Input = 0,
    FixedStep,
    BeforeUpdate,
    AfterUpdate,
    AfterLateUpdate,
    Present,
    Count
};

struct ApplicationSettings {
    // Seconds per frame in deterministic mode; 0 measures real time.
    float fixedFrameTime = 0.0f;
    // The physics step.
    float fixedDeltaTime = 0.02f;
    // The longest a single frame may count, so that a stall cannot make the game jump.
    float maximumDeltaTime = 0.25f;
    // Physics steps that one frame may run before the backlog is dropped.
    int maxFixedStepsPerFrame = 8;
    // Frames to run before Run returns by itself; -1: until Quit.
    int64_t frameLimit = -1;
    // No window, GPU or audio device (set by whoever starts the program; informational here).
    bool headless = true;
};

class Application {
public:
    // The application being run, or null.
    static Application* Current();

    explicit Application(const ApplicationSettings& aSettings = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    using HookId = uint64_t;
    // Hooks of one phase run in ascending aOrder, then in the order they were added.
    HookId AddHook(FramePhase aPhase, std::function<void()> aHook, int aOrder = 0);
    void RemoveHook(HookId aId);

    // One frame of aUnscaledSeconds.
    void Frame(float aUnscaledSeconds);
    // One frame of the configured fixed frame time, or of the real time since the previous frame.
    void Frame();
    // Frames until Quit() or the frame limit; returns the number of frames run.
    int64_t Run();

    void Quit() { _quitRequested = true; }
    bool quitRequested() const { return _quitRequested; }
    int64_t framesRun() const { return _framesRun; }
    const ApplicationSettings& settings() const { return _settings; }
    bool deterministic() const { return _settings.fixedFrameTime > 0.0f; }

    // Raised once when Run ends (window closed, quit requested, frame limit), before it returns.
    Event<> EventQuitting;

private:
    struct Hook {
        HookId id;
        int order;
        std::function<void()> call;
    };
    void RunHooks(FramePhase aPhase);

    ApplicationSettings _settings;
    std::vector<Hook> _hooks[static_cast<int>(FramePhase::Count)];
    HookId _nextHook = 1;
    double _fixedAccumulator = 0.0;
    bool _quitRequested = false;
    int64_t _framesRun = 0;
    double _lastRealTime = -1.0;
    Application* _previous = nullptr;
};

}  // namespace platform
