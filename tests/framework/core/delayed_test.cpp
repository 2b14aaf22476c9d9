// Delayed calls: timing, order, re-entrancy, kill.
#include <string>
#include <vector>

#include "framework/core/mox_delayed.h"
#include "framework/core/mox_delayed_call_scenario.h"
#include "tests/framework/core/fixture.h"

using namespace moxwork::core;

namespace {

class Delayed : public quarrow::test::EngineTest {};

// Exactly representable steps keep the arithmetic honest.
constexpr float kStep = 0.0625f;

TEST_F(Delayed, FiresInTheFirstFrameTheDelayIsUsedUp) {
    // Frames are numbered from 1, so -1 can only mean that the callback never ran.
    int firedAt = -1;
    MoxDelayed::Call(0.25f, [&] { firedAt = static_cast<int>(platform::Time::frameCount()); });
    // Two frames more than needed are run, so a late call shows up as a wrong frame number.
    for (int f = 1; f <= 6; ++f)
        Frame(kStep);
    EXPECT_EQ(firedAt, 4);  // 4 x 0.0625 = 0.25
}

TEST_F(Delayed, ZeroDelayBeforeTheScenarioRunsFiresThisFrame) {
    struct Early : ISystem, IExecuteSystem {
        int* fired;
        void Execute() override {
            MoxDelayed::Call(0.0f, [this] { ++*fired; });
        }
    };
    int fired = 0;
    MoxDelayed::Scenario();  // joins at -1
    // Early at priority 0 has its turn before the scenario at -1, so a call it makes is still
    // picked up in the same pass.
    auto* early = MoxEngine::Add<Early>(0);
    early->fired = &fired;
    Frame(kStep);
    EXPECT_EQ(fired, 1);
}

TEST_F(Delayed, CallsMadeInsideACallbackWaitForTheNextFrame) {
    std::vector<int> frames;
    // The inner call is due at once, yet it must not join the tick that is under way; otherwise a
    // callback that keeps scheduling itself with no delay would never let the frame end.
    MoxDelayed::Call(0.0f, [&] {
        frames.push_back(static_cast<int>(platform::Time::frameCount()));
        MoxDelayed::Call(0.0f, [&] { frames.push_back(static_cast<int>(platform::Time::frameCount())); });
    });
    Frame(kStep);
    Frame(kStep);
    EXPECT_EQ(frames, (std::vector<int>{1, 2}));
}

TEST_F(Delayed, CallsDueTogetherFireInReverseOrderOfCreation) {
    std::string order;
    MoxDelayed::Call(0.1f, [&] { order += "a"; });
    MoxDelayed::Call(0.1f, [&] { order += "b"; });
    MoxDelayed::Call(0.1f, [&] { order += "c"; });
    // One step of 0.125 goes past all three delays of 0.1, so the calls fall due in the same tick.
    Frame(0.125f);
    EXPECT_EQ(order, "cba");
}

TEST_F(Delayed, ArgumentsAreStoredForTheCallback) {
    // The weights 100, 10 and 1 give each argument its own digit, so swapped arguments would
    // change the sum.
    int sum = 0;
    MoxDelayed::Call(
        0.0f, [&](int aA, int aB, int aC) { sum = aA * 100 + aB * 10 + aC; }, 1, 2, 3);
    Frame(kStep);
    EXPECT_EQ(sum, 123);
}

TEST_F(Delayed, KillStopsAPendingCallAndIsHarmlessLater) {
    int fired = 0;
    DelayedCallHandle h = MoxDelayed::Call(0.1f, [&] { ++fired; });
    EXPECT_TRUE(h.IsPending());
    h.Kill();
    EXPECT_FALSE(h.IsPending());
    // The step is well past the delay of 0.1, so the silence is due to Kill and not to time.
    Frame(0.25f);
    EXPECT_EQ(fired, 0);

    DelayedCallHandle done = MoxDelayed::Call(0.0f, [&] { ++fired; });
    Frame(kStep);
    EXPECT_EQ(fired, 1);
    // The call object is recycled for the next call; the old handle must not touch it.
    DelayedCallHandle next = MoxDelayed::Call(0.1f, [&] { fired += 10; });
    // Killing the finished handle must leave the newer call pending. It then fires and adds 10 to
    // the earlier 1, hence 11.
    done.Kill();
    Frame(0.125f);
    EXPECT_EQ(fired, 11);
    // A handle stops being pending when its call fires, not only when it is killed.
    EXPECT_FALSE(next.IsPending());
}

TEST_F(Delayed, ScaledTimeDrivesTheDelay) {
    int fired = 0;
    MoxDelayed::Call(0.25f, [&] { ++fired; });
    platform::Time::SetTimeScale(0.0f);
    // Ten frames of unscaled time would be 0.625, more than twice the delay, so any use of
    // unscaled time shows here.
    for (int i = 0; i < 10; ++i)
        Frame(kStep);
    EXPECT_EQ(fired, 0);
    // At double speed each frame counts as 0.125, so two of them use up the 0.25.
    platform::Time::SetTimeScale(2.0f);
    Frame(kStep);
    Frame(kStep);
    EXPECT_EQ(fired, 1);
}

TEST_F(Delayed, ScenarioJoinsTheRootAtMinusOne) {
    MoxDelayedCallScenario* s = MoxDelayed::Scenario();
    const auto& systems = MoxEngine::Scenario()->Systems();
    ASSERT_EQ(systems.size(), 1u);
    EXPECT_EQ(systems[0].System, s);
    EXPECT_EQ(systems[0].Priority, -1);
    EXPECT_EQ(s->Name, "Delayed Call Scenario");
    // Asking again gives the same scenario and does not make a second one.
    EXPECT_EQ(MoxDelayed::Scenario(), s);
}

TEST_F(Delayed, ClearingFromInsideACallbackIsSafe) {
    int fired = 0;
    MoxDelayed::Call(0.0f, [&] { ++fired; });
    // Calls due together fire newest first, so this one runs before the one above. Its Clear drops
    // the other call, which leaves fired at 1, and the tick has to cope with its list being
    // emptied under it.
    MoxDelayed::Call(0.0f, [&] {
        ++fired;
        MoxDelayed::Scenario()->Clear();
    });
    Frame(kStep);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(MoxDelayed::Scenario()->CallCount(), 0);
}

}  // namespace
