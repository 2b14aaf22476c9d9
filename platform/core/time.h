#pragma once
// Time as the game sees it: frame time (scaled and unscaled), clocks, time scale, frame count and the
// fixed physics step. The runtime's main loop advances it; tests may advance it by hand.

#include <cstdint>

namespace platform {

class Time {
public:
    // Seconds of the current frame, multiplied by timeScale; inside a physics step, the fixed step.
    static float deltaTime() { return S().inFixedStep ? S().fixedDeltaTime : S().deltaTime; }
    static float unscaledDeltaTime() { return S().unscaledDeltaTime; }
    // Seconds since start: scaled and unscaled.
    static double time() { return S().time; }
    static double unscaledTime() { return S().unscaledTime; }
    static float timeScale() { return S().timeScale; }
    // Negative scales are clamped to 0.
    static void SetTimeScale(float aScale) { S().timeScale = aScale < 0.0f ? 0.0f : aScale; }
    // Frames begun since start; the first frame is 1.
    static int64_t frameCount() { return S().frameCount; }
    static float fixedDeltaTime() { return S().fixedDeltaTime; }
    static void SetFixedDeltaTime(float aSeconds) { S().fixedDeltaTime = aSeconds > 0.0f ? aSeconds : 0.02f; }
    // True while the main loop runs physics steps (deltaTime then reads the fixed step).
    static bool inFixedTimeStep() { return S().inFixedStep; }

    // Starts a frame that lasted aUnscaledSeconds of real (or scripted) time.
    static void BeginFrame(float aUnscaledSeconds) {
        State& s = S();
        s.unscaledDeltaTime = aUnscaledSeconds < 0.0f ? 0.0f : aUnscaledSeconds;
        s.deltaTime = s.unscaledDeltaTime * s.timeScale;
        s.unscaledTime += s.unscaledDeltaTime;
        s.time += s.deltaTime;
        ++s.frameCount;
    }
    // Scaled seconds simulated by physics steps so far.
    static double fixedTime() { return S().fixedTime; }
    static void SetInFixedTimeStep(bool aIn) { S().inFixedStep = aIn; }
    static void AdvanceFixedTime() { S().fixedTime += S().fixedDeltaTime; }
    // Back to the start values (tests, restarts of the runtime).
    static void Reset() { S() = State{}; }

private:
    struct State {
        float deltaTime = 0.0f;
        float unscaledDeltaTime = 0.0f;
        double time = 0.0;
        double unscaledTime = 0.0;
        float timeScale = 1.0f;
        int64_t frameCount = 0;
        float fixedDeltaTime = 0.02f;
        bool inFixedStep = false;
        double fixedTime = 0.0;
    };
    static State& S() {
        static State state;
        return state;
    }
};

}  // namespace platform
