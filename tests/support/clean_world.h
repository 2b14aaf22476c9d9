#pragma once
// Puts the engine-wide state a test may have touched back to empty: pending routines, the update lists,
// every scene object and the clock. Fixtures call it on set-up and tear-down and reset their own
// subsystems next to it.

#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/runtime/routine_scheduler.h"
#include "platform/runtime/runtime.h"

namespace quarrow::test {

inline void CleanWorld() {
    platform::RoutineScheduler::Current().Clear();
    platform::Runtime::Current().Clear();
    platform::World::Current().Reset();
    platform::Time::Reset();
}

}  // namespace quarrow::test
