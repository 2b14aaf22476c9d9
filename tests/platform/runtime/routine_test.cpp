// Routines: waits, timing under a fixed frame time, nesting, ownership, stopping, allocation.
#include "platform/runtime/routine.h"
#include "platform/core/game_object.h"
#include "tests/platform/runtime/fixture.h"
#include "tests/support/alloc_counter.h"

using namespace platform;

namespace {

class Routines : public quarrow::test::RuntimeTest {
protected:
    static std::string FrameTag() { return std::to_string(Time::frameCount()); }
};

// Exactly representable in binary, so time sums are exact.
constexpr float kFrame = 0.0625f;

// Each entry carries the frame number at which the coroutine got that far, so the journal shows
// how long each wait lasted.
Routine TimedWaits() {
    Routines::journal().push_back("start@" + std::to_string(Time::frameCount()));
    co_await NextFrame();
    Routines::journal().push_back("next@" + std::to_string(Time::frameCount()));
    co_await WaitForSeconds(0.25f);
    Routines::journal().push_back("seconds@" + std::to_string(Time::frameCount()));
    co_await WaitForSeconds(0.0f);
    Routines::journal().push_back("zero@" + std::to_string(Time::frameCount()));
}

TEST_F(Routines, TimedWaitsFireOnTheRightFrames) {
    Application app;
    app.Frame(kFrame);  // frame 1
    StartRoutine(nullptr, TimedWaits());
    for (int i = 0; i < 10; ++i)
        app.Frame(kFrame);
    // Started in frame 1 (runs to its first wait at once); next frame: 2; 0.25 s after t = 0.125: t =
    // 0.375 = frame 6; a zero wait still lasts into the next frame: 7.
    EXPECT_EQ(journal(), (std::vector<std::string>{"start@1", "next@2", "seconds@6", "zero@7"}));
}

TEST_F(Routines, ScaledAndRealtimeWaits) {
    Application app;
    app.Frame(kFrame);
    // At half speed a frame adds 0.0625 s of real time but 0.03125 s of scaled time. A 0.25 s wait
    // therefore takes 4 frames in real time and 8 in scaled time.
    Time::SetTimeScale(0.5f);
    bool scaled = false, real = false;
    // The lambda must be a named local: a coroutine made from a capturing lambda reaches its
    // captures through the closure object, which has to outlive every resume.
    auto scaledWait = [&]() -> Routine {
        co_await WaitForSeconds(0.25f);
        scaled = true;
    };
    auto realWait = [&]() -> Routine {
        co_await WaitForSecondsRealtime(0.25f);
        real = true;
    };
    StartRoutine(nullptr, scaledWait());
    StartRoutine(nullptr, realWait());
    for (int i = 0; i < 4; ++i)
        app.Frame(kFrame);
    EXPECT_TRUE(real);
    EXPECT_FALSE(scaled);
    for (int i = 0; i < 4; ++i)
        app.Frame(kFrame);
    EXPECT_TRUE(scaled);
}

TEST_F(Routines, ConditionsAreCheckedEachFrame) {
    Application app;
    int counter = 0;
    bool passed = false;
    auto r = [&]() -> Routine {
        co_await WaitUntil([&] { return counter >= 3; });
        co_await WaitWhile([&] { return counter < 5; });
        passed = true;
    };
    StartRoutine(nullptr, r());
    // The counter reads 1 to 4 in these frames. WaitUntil lets go at 3, and WaitWhile then holds
    // at 4; the extra frame below brings 5 and releases it.
    for (int i = 0; i < 4; ++i) {
        ++counter;
        app.Frame(kFrame);
    }
    EXPECT_FALSE(passed);
    ++counter;
    app.Frame(kFrame);
    EXPECT_TRUE(passed);
}

Routine Child(int aId) {
    Routines::journal().push_back("child" + std::to_string(aId) + " begins");
    co_await NextFrame();
    Routines::journal().push_back("child" + std::to_string(aId) + " ends");
}

// Awaiting a Routine runs the child to its end before the parent goes on. The parent has no wait
// of its own, so its only pauses are the NextFrame in each child.
Routine Parent() {
    Routines::journal().push_back("parent begins");
    co_await Child(1);
    Routines::journal().push_back("parent after child1");
    co_await Child(2);
    Routines::journal().push_back("parent ends");
}

TEST_F(Routines, ChildRoutinesRunToTheirEndFirst) {
    Application app;
    RoutineHandle h = StartRoutine(nullptr, Parent());
    EXPECT_TRUE(h.IsRunning());
    app.Frame(kFrame);
    app.Frame(kFrame);
    app.Frame(kFrame);
    EXPECT_EQ(journal(), (std::vector<std::string>{"parent begins", "child1 begins", "child1 ends",
                                                   "parent after child1", "child2 begins", "child2 ends",
                                                   "parent ends"}));
    EXPECT_FALSE(h.IsRunning());
    // Finished children must be gone from the scheduler as well as the parent.
    EXPECT_EQ(RoutineScheduler::Current().RunningCount(), 0);
}

class Owner : public Component {
    QUARROW_TYPE(Owner, Component)
public:
    int ticks = 0;
    // Never returns by itself, so it ends only when the scheduler drops it.
    Routine Tick() {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
};

TEST_F(Routines, OwnedRoutinesEndWithTheirOwnerOrItsActivity) {
    Application app;
    GameObject* a = World::Current().CreateObject("a");
    auto* ownerA = a->AddComponent<Owner>();
    RoutineHandle ha = StartRoutine(ownerA, ownerA->Tick());
    GameObject* b = World::Current().CreateObject("b");
    auto* ownerB = b->AddComponent<Owner>();
    RoutineHandle hb = StartRoutine(ownerB, ownerB->Tick());
    app.Frame(kFrame);
    // One tick ran inside StartRoutine, up to the first wait, and one in the frame.
    EXPECT_EQ(ownerA->ticks, 2);

    Destroy(a);
    b->SetActive(false);
    app.Frame(kFrame);  // a is freed at the end of this frame, b is inactive
    app.Frame(kFrame);
    // The handle can still be asked after its owner is freed. The ownerA pointer cannot, so from
    // here on only ownerB's ticks are read.
    EXPECT_FALSE(ha.IsRunning());
    EXPECT_FALSE(hb.IsRunning());
    EXPECT_EQ(ownerB->ticks, 2);
    b->SetActive(true);  // a stopped routine does not come back
    app.Frame(kFrame);
    EXPECT_EQ(ownerB->ticks, 2);
    // Starting on an inactive owner is refused.
    b->SetActive(false);
    EXPECT_FALSE(StartRoutine(ownerB, ownerB->Tick()).IsRunning());
}

TEST_F(Routines, StoppingFromInsideAndStaleHandles) {
    Application app;
    // Declared before the lambda, which captures it by reference. The first step runs inside
    // StartRoutine, before the handle is assigned, so step 2 is the earliest at which the routine
    // can stop itself.
    RoutineHandle self;
    int steps = 0;
    auto r = [&]() -> Routine {
        for (;;) {
            ++steps;
            if (steps == 2) self.Stop();  // ends once it suspends
            co_await NextFrame();
        }
    };
    self = StartRoutine(nullptr, r());
    for (int i = 0; i < 5; ++i)
        app.Frame(kFrame);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(self.IsRunning());

    // A handle to a finished routine must not stop whichever routine now occupies its place.
    RoutineHandle stale = self;
    int otherSteps = 0;
    auto other = [&]() -> Routine {
        for (;;) {
            ++otherSteps;
            co_await NextFrame();
        }
    };
    RoutineHandle fresh = StartRoutine(nullptr, other());  // likely reuses the slot
    stale.Stop();
    app.Frame(kFrame);
    EXPECT_TRUE(fresh.IsRunning());
    // One step at the start and one in the frame: the stale Stop had no effect on it.
    EXPECT_EQ(otherSteps, 2);
}

Routine Burst(int* aCounter) {
    ++*aCounter;
    co_await NextFrame();
    ++*aCounter;
}

TEST_F(Routines, StartingAndSteppingAllocatesNothingOnceWarm) {
    Application app;
    int counter = 0;
    // Warm-up: 16 routines run to their end, so the memory for that many at once has been obtained
    // before counting begins.
    for (int i = 0; i < 16; ++i)
        StartRoutine(nullptr, Burst(&counter));
    app.Frame(kFrame);
    app.Frame(kFrame);
    quarrow::test::AllocationCounter allocations;
    for (int round = 0; round < 10; ++round) {
        for (int i = 0; i < 16; ++i)
            StartRoutine(nullptr, Burst(&counter));
        // One frame finishes all 16 routines of the round, so no more than 16 are alive at a time
        // and the warm memory is enough.
        app.Frame(kFrame);
    }
    EXPECT_EQ(allocations.Count(), 0);
    // 16 routines, two increments each, over the warm-up and 10 rounds: 352. This proves that the
    // rounds really ran to their end.
    EXPECT_EQ(counter, 16 * 2 * 11);
}

}  // namespace
