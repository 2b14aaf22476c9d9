/*
 * Runs coroutines as routines that advance in steps, with one entry for a root routine and the
 * children it awaits. Start stores the root and resumes it at once; an awaitable then calls
 * Suspend to record what the chain waits for, and control falls back to Resume. Step later tests
 * the waits and resumes the routines that are due. Awaiting a child makes it the entry's current
 * handle, and the child's end hands that place back to its parent. Finished entries are reused
 * under a new generation, so old handles stop matching. Coroutine frames come from free lists
 * sorted by size.
 */
#include "platform/runtime/routine_scheduler.h"

#include <array>
#include <cstdlib>
#include <new>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace platform {

// --- Frame pool -------------------------------------------------------------------------------------
namespace detail {
namespace {
constexpr std::size_t kClasses = 7;  // 64 .. 4096 bytes
struct FramePool {
    std::array<std::vector<void*>, kClasses> free;
    FramePool() {
        for (auto& f : free)
            f.reserve(64);
    }
};
FramePool& Pool() {
    // Allocated once and never destroyed, so a frame freed during static destruction still finds
    // its list.
    static FramePool* pool = new FramePool();
    return *pool;
}
// Picks the smallest class that holds aSize, or -1 when it is over 4096 bytes. For 200 bytes the
// cap goes 64, 128, 256 and the result is class 2.
int ClassOf(std::size_t aSize) {
    std::size_t cap = 64;
    for (int c = 0; c < static_cast<int>(kClasses); ++c, cap <<= 1) {
        if (aSize <= cap) return c;
    }
    return -1;
}
}  // namespace

void* AllocateRoutineFrame(std::size_t aSize) {
    const int c = ClassOf(aSize);
    if (c < 0) return ::operator new(aSize);
    auto& list = Pool().free[static_cast<std::size_t>(c)];
    if (!list.empty()) {
        void* p = list.back();
        list.pop_back();
        return p;
    }
    // The block gets the full size of its class, not aSize, because a later request of up to that
    // size may be handed the same block: class 2 allocates 64 << 2 = 256 bytes.
    return ::operator new (std::size_t{64} << c);
}

void FreeRoutineFrame(void* aFrame, std::size_t aSize) {
    // aSize must be the size the frame was allocated with, since it alone decides which list, or
    // the heap, takes the block back.
    const int c = ClassOf(aSize);
    if (c < 0) {
        ::operator delete(aFrame);
        return;
    }
    // Frames are kept for reuse rather than returned to the heap.
    Pool().free[static_cast<std::size_t>(c)].push_back(aFrame);
}
}  // namespace detail

// --- Promise and awaitables ---------------------------------------------------------------------------
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> aHandle) noexcept {
    promise_type& p = aHandle.promise();
    if (p.continuation) {
        // A child finished: its parent goes on at once, in the same step.
        RoutineScheduler::Current().Entry(p.entry).current = p.continuation;
        return p.continuation;
    }
    // A root has no parent to continue, so control returns to Resume, which sees that the root is
    // done and finishes the entry.
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    log::Error("A routine threw an exception and was stopped.");
    // Only a flag is set here because the coroutine is still executing; Resume ends the entry once
    // control is back there.
    if (entry >= 0) RoutineScheduler::Current().Entry(entry).stopRequested = true;
}

// Awaiting a child starts it immediately, without a frame in between. It inherits the parent's
// entry index, so a wait made at any depth of the chain lands in the same entry.
std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> aParent) noexcept {
    promise_type& child = _handle.promise();
    child.entry = aParent.promise().entry;
    child.continuation = aParent;
    RoutineScheduler::Current().Entry(child.entry).current = _handle;
    return _handle;
}

namespace {
// What every awaitable does: the routine's chain waits in aHandle for that wait to be over.
void SuspendIn(std::coroutine_handle<Routine::promise_type> aHandle, WaitKind aKind, double aUntil = 0.0,
               std::function<bool()> aCondition = {}) {
    RoutineWait w;
    w.kind = aKind;
    w.until = aUntil;
    w.condition = std::move(aCondition);
    RoutineScheduler::Current().Suspend(aHandle.promise().entry, aHandle, std::move(w));
}
}  // namespace

void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> aHandle) const {
    SuspendIn(aHandle, WaitKind::NextFrame);
}

void WaitForSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> aHandle) const {
    // The deadline is absolute: 2.5 seconds awaited at time 10.0 gives 12.5. IsDue must read the
    // same clock that set it, which is why realtime waits have a kind of their own.
    SuspendIn(aHandle, WaitKind::Seconds, Time::time() + static_cast<double>(seconds));
}

void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<Routine::promise_type> aHandle) const {
    SuspendIn(aHandle, WaitKind::RealtimeSeconds, Time::unscaledTime() + static_cast<double>(seconds));
}

void WaitUntil::await_suspend(std::coroutine_handle<Routine::promise_type> aHandle) {
    // The condition is moved into the entry, which keeps it for the repeated tests, so the
    // awaitable no longer holds it afterwards.
    SuspendIn(aHandle, WaitKind::Until, 0.0, std::move(condition));
}

void WaitWhile::await_suspend(std::coroutine_handle<Routine::promise_type> aHandle) {
    SuspendIn(aHandle, WaitKind::While, 0.0, std::move(condition));
}

bool RoutineHandle::IsRunning() const {
    return RoutineScheduler::Current().IsRunning(_index, _generation);
}
void RoutineHandle::Stop() const {
    RoutineScheduler::Current().Stop(_index, _generation);
}

RoutineHandle StartRoutine(Component* aOwner, Routine aRoutine) {
    return RoutineScheduler::Current().Start(aOwner, std::move(aRoutine));
}

void StopAllRoutines(Component* aOwner) {
    RoutineScheduler::Current().StopAll(aOwner);
}

// --- Scheduler ------------------------------------------------------------------------------------------
RoutineScheduler& RoutineScheduler::Current() {
    static RoutineScheduler* scheduler = new RoutineScheduler();
    return *scheduler;
}

RoutineScheduler::RoutineScheduler() {
    _entries.reserve(256);
    _free.reserve(256);
}

RoutineHandle RoutineScheduler::Start(Component* aOwner, Routine aRoutine) {
    if (!aRoutine.Valid()) return {};
    // A null owner is allowed and gives a routine that depends on no object; a given owner must be
    // on an active object, or Step would end the routine anyway.
    if (aOwner && (!aOwner->gameObject() || !aOwner->gameObject()->activeInHierarchy())) {
        log::Warning("StartRoutine: the owner's object is inactive, so the routine was not started.", aOwner);
        return {};
    }
    uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<uint32_t>(_entries.size());
        _entries.emplace_back();
    }
    RoutineEntry& e = _entries[index];
    e.root = aRoutine.Release();
    e.current = e.root;
    e.owner = aOwner;
    // Tells a routine started without an owner from one whose owner has been freed, since the
    // reference yields null for both.
    e.owned = aOwner != nullptr;
    e.active = true;
    e.stopRequested = false;
    e.wait = {};
    e.root.promise().entry = static_cast<int32_t>(index);
    // Copied before Resume, as the routine may finish inside it and Finish raises the generation.
    // A handle made with generation 1 then meets an entry at 2 and correctly reads as not running.
    const uint32_t generation = e.generation;
    Resume(index);  // runs synchronously up to its first wait
    return {index, generation};
}

void RoutineScheduler::Suspend(int32_t aIndex, std::coroutine_handle<> aWaiting, RoutineWait aWait) {
    RoutineEntry& e = Entry(aIndex);
    e.current = aWaiting;
    e.wait = std::move(aWait);
    // Stamps the wait so that IsDue holds it back for the rest of this frame: one set in frame 100
    // can end in frame 101 at the earliest, even if its condition already holds.
    e.wait.setInFrame = Time::frameCount();
}

void RoutineScheduler::Resume(uint32_t aIndex) {
    const int32_t previous = _running;
    _running = static_cast<int32_t>(aIndex);
    std::coroutine_handle<> h = _entries[aIndex].current;
    // The old wait is cleared before resuming, not after, because the routine normally stores its
    // next wait during the resume.
    _entries[aIndex].wait = {};
    h.resume();
    // A routine can start another one while it runs, so the outer index is put back instead of -1.
    _running = previous;
    RoutineEntry& e = _entries[aIndex];  // re-read: routines started meanwhile may have grown the list
    if (e.stopRequested || e.root.done()) Finish(aIndex);
}

// Empties the entry and frees its index before the frame is destroyed. Destructors of the
// routine's locals may call the scheduler, and they then find this entry already inactive; the
// local copy of root keeps the frame reachable.
void RoutineScheduler::Finish(uint32_t aIndex) {
    RoutineEntry& e = _entries[aIndex];
    if (!e.active) return;
    Routine::Handle root = e.root;
    e.active = false;
    e.root = {};
    e.current = {};
    e.wait = {};
    e.owner = nullptr;
    e.stopRequested = false;
    // The counter skips 0 when it wraps, so no live entry has generation 0.
    if (++e.generation == 0) e.generation = 1;
    _free.push_back(aIndex);
    // Destroying the root frame destroys every child it is awaiting along with it.
    if (root) root.destroy();
}

bool RoutineScheduler::IsDue(const RoutineEntry& aEntry) const {
    const RoutineWait& w = aEntry.wait;
    if (w.setInFrame >= Time::frameCount()) return false;  // every wait lasts into the next frame at least
    switch (w.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Seconds:
            return Time::time() >= w.until;
        case WaitKind::RealtimeSeconds:
            return Time::unscaledTime() >= w.until;
        case WaitKind::Until:
            // Calling an empty std::function throws, so a wait without a condition counts as over,
            // here and for While.
            return w.condition ? w.condition() : true;
        case WaitKind::While:
            return w.condition ? !w.condition() : true;
    }
    return true;
}

void RoutineScheduler::Step() {
    // Routines appended during the loop lie beyond count. One placed in a reused index may still
    // be visited, but its wait was set in this frame and is not due yet.
    const size_t count = _entries.size();
    for (size_t i = 0; i < count; ++i) {
        if (!_entries[i].active) continue;
        RoutineEntry& e = _entries[i];
        // An owned routine ends for good when its owner is gone or the object is inactive;
        // activating the object again does not bring it back. The component's own enabled state is
        // not tested here.
        if (e.owned) {
            Component* owner = e.owner.Get();
            if (!owner || !owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
                Finish(static_cast<uint32_t>(i));
                continue;
            }
        }
        if (IsDue(e)) Resume(static_cast<uint32_t>(i));
    }
}

void RoutineScheduler::Stop(uint32_t aIndex, uint32_t aGeneration) {
    if (!IsRunning(aIndex, aGeneration)) return;
    if (_running == static_cast<int32_t>(aIndex)) {
        _entries[aIndex].stopRequested = true;  // it is executing: end it once it suspends
    } else {
        Finish(aIndex);
    }
}

void RoutineScheduler::StopAll(const Component* aOwner) {
    for (size_t i = 0; i < _entries.size(); ++i) {
        RoutineEntry& e = _entries[i];
        // Testing owned keeps routines without an owner out of the match even when aOwner is null.
        if (e.active && e.owned && e.owner.Get() == aOwner) Stop(static_cast<uint32_t>(i), e.generation);
    }
}

bool RoutineScheduler::IsRunning(uint32_t aIndex, uint32_t aGeneration) const {
    // A routine with a stop request already counts as stopped, so a second Stop does nothing.
    return aIndex < _entries.size() && _entries[aIndex].active &&
           _entries[aIndex].generation == aGeneration && !_entries[aIndex].stopRequested;
}

void RoutineScheduler::Clear() {
    for (size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i].active) Finish(static_cast<uint32_t>(i));
    }
}

int RoutineScheduler::RunningCount() const {
    int n = 0;
    // Counts active entries, including one whose stop is still pending, for which IsRunning
    // already returns false.
    for (const auto& e : _entries)
        n += e.active ? 1 : 0;
    return n;
}

}  // namespace platform
