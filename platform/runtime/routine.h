#pragma once
// Routines: frame-stepped coroutines, the engine's way of writing "wait, then do" code.
//
//   Routine Fade(Ref<Widget> aWidget) {
//       co_await WaitForSeconds(0.25f);          // scaled game time
//       co_await NextFrame();
//       co_await WaitUntil([&] { return loaded; });
//       co_await OtherRoutine();                  // runs the child to its end first
//   }
//   RoutineHandle h = StartRoutine(this, Fade(widget));   // owned by a component
//
// A routine runs synchronously until its first wait, then is resumed by the scheduler once per frame
// (after the components' Update) when its wait is over; every wait lasts at least until the next frame.
// A routine owned by a component ends when the component is freed or its object is deactivated. Frames
// come from a pool, so starting routines allocates nothing once warm.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/core/ref.h"

namespace platform {

class Component;

namespace detail {
void* AllocateRoutineFrame(std::size_t aSize);
void FreeRoutineFrame(void* aFrame, std::size_t aSize);
}  // namespace detail

enum class WaitKind : uint8_t { None, NextFrame, Seconds, RealtimeSeconds, Until, While };

// What a suspended routine waits for.
struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double until = 0.0;
    std::function<bool()> condition;
    int64_t setInFrame = 0;
};

class Routine {
public:
    struct promise_type {
        // The scheduler's entry of the chain this routine runs in (-1 until it is started or awaited).
        int32_t entry = -1;
        std::coroutine_handle<> continuation;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> aHandle) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        static void* operator new(std::size_t aSize) { return detail::AllocateRoutineFrame(aSize); }
        static void operator delete(void* aFrame, std::size_t aSize) {
            detail::FreeRoutineFrame(aFrame, aSize);
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle aHandle) : _handle(aHandle) {}
    Routine(Routine&& aOther) noexcept : _handle(std::exchange(aOther._handle, {})) {}
    Routine& operator=(Routine&& aOther) noexcept {
        if (this != &aOther) {
            Reset();
            _handle = std::exchange(aOther._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(_handle); }
    // Hands the coroutine over (to the scheduler).
    Handle Release() { return std::exchange(_handle, {}); }

    // Awaiting a routine runs it as a child: the parent continues once the child has finished.
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> aParent) noexcept;
    void await_resume() noexcept {}

private:
    void Reset() {
        if (_handle) {
            _handle.destroy();
            _handle = {};
        }
    }
    Handle _handle;
};

// Awaitables.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> aHandle) const;
    void await_resume() const noexcept {}
};

struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float aSeconds) : seconds(aSeconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> aHandle) const;
    void await_resume() const noexcept {}
};

// Real time, unaffected by the time scale.
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float aSeconds) : seconds(aSeconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> aHandle) const;
    void await_resume() const noexcept {}
};

// Checked once per frame from the next frame on.
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> aCondition) : condition(std::move(aCondition)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> aHandle);
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> condition;
    explicit WaitWhile(std::function<bool()> aCondition) : condition(std::move(aCondition)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> aHandle);
    void await_resume() const noexcept {}
};

// Names a started routine; safe to keep after it ended (Stop then does nothing).
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(uint32_t aIndex, uint32_t aGeneration) : _index(aIndex), _generation(aGeneration) {}
    bool IsRunning() const;
    void Stop() const;

private:
    uint32_t _index = 0;
    uint32_t _generation = 0;
};

// Starts a routine owned by aOwner (null: owned by nobody, ends only when it finishes or is stopped).
RoutineHandle StartRoutine(Component* aOwner, Routine aRoutine);
// Stops every routine owned by aOwner.
void StopAllRoutines(Component* aOwner);

}  // namespace platform
