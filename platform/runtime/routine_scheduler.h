#pragma once
// The scheduler that steps routines once per frame (the main loop calls Step after the Update calls).

#include <cstdint>
#include <vector>

#include "platform/runtime/routine.h"

namespace platform {

struct RoutineEntry {
    Routine::Handle root;
    // The innermost routine of the chain, the one to resume.
    std::coroutine_handle<> current;
    RoutineWait wait;
    Ref<Component> owner;
    bool owned = false;
    bool active = false;
    bool stopRequested = false;
    uint32_t generation = 1;
};

class RoutineScheduler {
public:
    static RoutineScheduler& Current();

    RoutineHandle Start(Component* aOwner, Routine aRoutine);
    void Step();
    RoutineEntry& Entry(int32_t aIndex) { return _entries[static_cast<size_t>(aIndex)]; }
    // Called by the awaitables: the chain of aIndex suspends in aWaiting until aWait is over.
    void Suspend(int32_t aIndex, std::coroutine_handle<> aWaiting, RoutineWait aWait);
    void Stop(uint32_t aIndex, uint32_t aGeneration);
    void StopAll(const Component* aOwner);
    bool IsRunning(uint32_t aIndex, uint32_t aGeneration) const;
    // Ends every routine at once (tests, shutdown).
    void Clear();
    int RunningCount() const;

private:
    RoutineScheduler();
    bool IsDue(const RoutineEntry& aEntry) const;
    void Finish(uint32_t aIndex);
    void Resume(uint32_t aIndex);

    std::vector<RoutineEntry> _entries;
    std::vector<uint32_t> _free;
    // The entry being resumed right now (-1: none); stopping it is deferred until it suspends.
    int32_t _running = -1;
};

}  // namespace platform
