/*
 * Checks single tweens from creation to their end: when the start is read, how easing, delay,
 * loops, pause and time scale shape the value, and what completing, killing and stale handles do.
 * A typical test creates a tween whose lambdas capture a local or fixture value, steps the manager
 * in quarter seconds and compares the value with one worked out by hand. A setter that counts its
 * calls shows when nothing was written. Callbacks that start, kill or update from inside an update
 * check the order within a frame, and the last fixture links tweens to scene objects that are then
 * destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/tween/tween_manager.h"

namespace platform {
namespace {

// One float target with a setter that counts its calls; frames of a quarter second (exact in binary).
class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { m.SetDefaultEase(Ease::Linear); }

    Tween FloatTo(float aEnd, float aDuration) {
        return m.To([this] { return value; }, [this](float aV) { Set(aV); }, aEnd, aDuration);
    }
    // Counting the calls tells a tween that wrote the same value again from one that wrote
    // nothing.
    void Set(float aV) {
        value = aV;
        ++sets;
    }
    // Passes the same time as scaled and unscaled. Sums of 0.25 have no rounding error here, so a
    // tween ends in exactly the frame the tests expect.
    void Frames(int aCount, float aDt = 0.25f) {
        for (int i = 0; i < aCount; ++i)
            m.Update(aDt, aDt);
    }

    TweenManager m{64};
    float value = 0.0f;
    int sets = 0;
};

TEST_F(TweenTest, ToReadsTheStartWhenItStartsAndEndsExactly) {
    value = 2.0f;
    Tween t = FloatTo(4.0f, 1.0f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(sets, 0);  // nothing happens before the first update
    value = 0.0f;        // the start is read then, not at creation
    Frames(1);
    EXPECT_FLOAT_EQ(value, 1.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(value, 2.0f);
    Frames(2);
    EXPECT_EQ(value, 4.0f);
    EXPECT_FALSE(t.IsActive());
    const int setsAtEnd = sets;
    Frames(3);
    EXPECT_EQ(sets, setsAtEnd);
    EXPECT_EQ(m.ActiveCount(), 0);
    EXPECT_EQ(m.SlotsInUse(), 0);
}

TEST_F(TweenTest, DefaultEaseAndOwnEase) {
    TweenManager fresh(8);
    EXPECT_EQ(fresh.DefaultEase(), Ease::OutQuad);
    float v = 0.0f;
    fresh.To([&] { return v; }, [&](float aV) { v = aV; }, 1.0f, 1.0f);
    fresh.Update(0.5f, 0.5f);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75. InCubic below is 0.5 cubed, 0.125, where the
    // fixture's linear default would give 0.5.
    EXPECT_FLOAT_EQ(v, 0.75f);

    FloatTo(1.0f, 1.0f).SetEase(Ease::InCubic);
    Frames(2);
    EXPECT_FLOAT_EQ(value, 0.125f);
}

TEST_F(TweenTest, FromToWritesTheStartAtOnce) {
    value = 9.0f;
    // FromTo takes no getter and writes its start on creation, before the delay is even set. The
    // count of 1 after the next frame shows that waiting writes nothing more.
    Tween t = m.FromTo([this](float aV) { Set(aV); }, 0.0f, 1.0f, 1.0f).SetDelay(0.5f);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(sets, 1);
    Frames(1);  // still in the delay
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(sets, 1);
    Frames(3);
    EXPECT_FLOAT_EQ(value, 0.5f);
    Frames(2);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, ByAddsToTheValueReadAtTheStart) {
    Vector3 pos{1.0f, 2.0f, 3.0f};
    m.By([&] { return pos; }, [&](const Vector3& aV) { pos = aV; }, Vector3(0.0f, 30.0f, 0.0f), 0.5f)
        .SetDelay(0.25f);
    pos.x = 5.0f;  // moved before the tween starts: the offset applies from here
    Frames(2);
    // At 0.5 s the tween is 0.25 s into its 0.5 s after the delay: 2 + 30 * 0.5 = 17. The x of 5
    // set in between survives, as the start is read after it.
    EXPECT_FLOAT_EQ(pos.y, 17.0f);
    Frames(1);
    EXPECT_EQ(pos, Vector3(5.0f, 32.0f, 3.0f));
}

TEST_F(TweenTest, VectorAndColourValues) {
    Vector2 v2{0.0f, 0.0f};
    Color c{0.0f, 0.0f, 0.0f, 0.0f};
    m.To([&] { return v2; }, [&](const Vector2& aV) { v2 = aV; }, Vector2(2.0f, -4.0f), 1.0f);
    m.To([&] { return c; }, [&](const Color& aV) { c = aV; }, Color(1.0f, 0.5f, 0.0f, 1.0f), 1.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(v2.x, 0.5f);
    EXPECT_FLOAT_EQ(v2.y, -1.0f);
    EXPECT_FLOAT_EQ(c.r, 0.25f);
    EXPECT_FLOAT_EQ(c.g, 0.125f);
    EXPECT_FLOAT_EQ(c.a, 0.25f);
    Frames(3);
    EXPECT_EQ(v2, Vector2(2.0f, -4.0f));
    EXPECT_EQ(c, Color(1.0f, 0.5f, 0.0f, 1.0f));
}

TEST_F(TweenTest, RotationsTakeTheShortestWay) {
    Quaternion q = IdentityRotation();
    // 270 degrees about z is -90 degrees the short way; halfway must be -45, not +135.
    m.To([&] { return q; }, [&](const Quaternion& aV) { q = aV; }, AngleAxis(270.0f, axes::kForward), 1.0f);
    Frames(2);
    const Quaternion half = AngleAxis(-45.0f, axes::kForward);
    // q and -q are the same rotation, so the sign of the dot product is ignored. Its size is the
    // cosine of half the angle between the two: the long way, at +135, would be 180 degrees off
    // and give 0.
    EXPECT_NEAR(std::abs(glm::dot(q, half)), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
    Frames(2);
    EXPECT_NEAR(std::abs(glm::dot(q, AngleAxis(-90.0f, axes::kForward))), 1.0f, 1e-6f);
}

TEST_F(TweenTest, DelayWaitsAndCarriesTheLeftOverTime) {
    Tween t = FloatTo(1.0f, 1.0f).SetDelay(0.4f);
    Frames(1);
    EXPECT_EQ(sets, 0);
    value = 0.5f;  // the start is read once the delay is over
    Frames(1);     // 0.5 s: 0.1 s into the tween
    // 0.1 s of the frame is left after the delay, and the start is 0.5: 0.5 + 0.1 * (1 - 0.5) =
    // 0.55. The check has a tolerance because 0.4 has no exact binary form.
    EXPECT_NEAR(value, 0.55f, 1e-6f);
    Frames(3);  // 1.25 s: 0.85 s into the tween
    EXPECT_TRUE(t.IsActive());
    Frames(1);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, ZeroDurationJumpsToTheEndOnItsFirstUpdate) {
    int done = 0;
    FloatTo(3.0f, 0.0f).OnComplete([&] { ++done; });
    EXPECT_EQ(value, 0.0f);
    // A frame time of 0 is enough: the first update starts the tween, writes the end and completes
    // it.
    Frames(1, 0.0f);
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, RestartAndYoyoLoops) {
    struct Case {
        LoopType type;
        int loops;
        std::vector<float> values;  // after each quarter-second frame, tween of 0.5 s from 0 to 1
    };
    // A frame that lands on the end of a loop shows the start of the next: with Restart the value
    // at 0.5 s is 0, with Yoyo it is the turning point 1. An even number of Yoyo loops ends back
    // at 0, an odd one at 1.
    const Case cases[] = {
        {LoopType::Restart, 3, {0.5f, 0.0f, 0.5f, 0.0f, 0.5f, 1.0f}},
        {LoopType::Yoyo, 2, {0.5f, 1.0f, 0.5f, 0.0f}},
        {LoopType::Yoyo, 3, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << " loops " << c.loops);
        value = 0.0f;
        int done = 0;
        Tween t = FloatTo(1.0f, 0.5f).SetLoops(c.loops, c.type).OnComplete([&] { ++done; });
        for (size_t i = 0; i < c.values.size(); ++i) {
            Frames(1);
            EXPECT_FLOAT_EQ(value, c.values[i]) << "frame " << i;
            EXPECT_EQ(done, i + 1 == c.values.size() ? 1 : 0) << "frame " << i;
        }
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilled) {
    int done = 0;
    Tween t = FloatTo(1.0f, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++done; });
    Frames(1000);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(done, 0);
    // Completing an endless tween finishes the loop it is in: here a backward leg, so the start.
    Frames(3);  // 1003 frames = 501.5 loops: in a backward leg
    t.Complete();
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(done, 1);

    Tween r = FloatTo(1.0f, 0.5f).SetLoops(-1);
    Frames(1);
    r.Complete();
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, KillWithoutCompletingStopsEverything) {
    int done = 0, updates = 0;
    Tween t = FloatTo(1.0f, 1.0f).OnComplete([&] { ++done; }).OnUpdate([&] { ++updates; });
    Frames(1);
    EXPECT_EQ(updates, 1);
    const float at = value;
    t.Kill();
    EXPECT_FALSE(t.IsActive());
    Frames(10);
    EXPECT_EQ(value, at);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(updates, 1);
    t.Kill(true);  // dead already: nothing
    EXPECT_EQ(done, 0);
    EXPECT_EQ(value, at);
}

TEST_F(TweenTest, KillWithCompletionJumpsToTheEndAndCompletesOnce) {
    std::vector<std::string> calls;
    // Declared before it is assigned, because the completion callback captures the handle by
    // reference and uses it later.
    Tween t;
    t = FloatTo(8.0f, 1.0f)
            .OnUpdate([&] { calls.push_back("update " + std::to_string(value)); })
            .OnComplete([&] {
                calls.push_back("complete");
                t.Kill(true);  // from inside its own completion: nothing more
                t.Complete();
            });
    Frames(1);
    t.Kill(true);
    t.Kill(true);
    Frames(5);
    // One frame gives the first update, at 8 * 0.25 = 2. Kill(true) writes 8, reports an update
    // and then completes, and the second kill finds a dead handle. The size is asserted first
    // because the lines below index the vector.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], "update 2.000000");
    EXPECT_EQ(calls[1], "update 8.000000");
    EXPECT_EQ(calls[2], "complete");
    EXPECT_EQ(value, 8.0f);
}

TEST_F(TweenTest, CompletingDuringTheDelayReadsTheStartThenEnds) {
    value = 3.0f;
    int done = 0;
    Tween t = m.By([this] { return value; }, [this](float aV) { Set(aV); }, 2.0f, 1.0f).SetDelay(5.0f);
    t.OnComplete([&] { ++done; });
    Frames(1);
    // The tween has not begun, so completing it reads the start now and then adds the offset: 3 +
    // 2 = 5.
    t.Complete();
    EXPECT_EQ(value, 5.0f);
    EXPECT_EQ(done, 1);
    // Paused tweens complete too.
    Tween p = FloatTo(0.0f, 1.0f).Pause();
    p.Complete();
    EXPECT_EQ(value, 0.0f);
    EXPECT_FALSE(p.IsActive());
}

TEST_F(TweenTest, UpdateAndCompletionFollowCreationOrder) {
    std::vector<int> order;
    float a = 0, b = 0, c = 0;
    // Each setter logs its id and each completion logs 100 plus the id, so one list shows both
    // kinds of call in order.
    auto make = [&](float& aTarget, int aId, float aDuration) {
        return m
            .To([&aTarget] { return aTarget; },
                [&aTarget, &order, aId](float aV) {
                    aTarget = aV;
                    order.push_back(aId);
                },
                1.0f, aDuration)
            .OnComplete([&order, aId] { order.push_back(100 + aId); });
    };
    make(a, 1, 0.5f);
    make(b, 2, 0.25f);
    make(c, 3, 0.5f);
    Frames(1);
    // Completion 102 comes between 2 and 3: a tween that ends completes at once, before the next
    // one in creation order is moved.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 102, 3}));
    order.clear();
    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 101, 3, 103}));
}

TEST_F(TweenTest, StaleHandlesReadDeadAfterTheirSlotIsReused) {
    TweenManager small(1);
    small.SetDefaultEase(Ease::Linear);
    float x = 0.0f, y = 0.0f;
    Tween first = small.To([&] { return x; }, [&](float aV) { x = aV; }, 1.0f, 0.25f);
    small.Update(0.25f, 0.25f);
    EXPECT_FALSE(first.IsActive());
    Tween second = small.To([&] { return y; }, [&](float aV) { y = aV; }, 1.0f, 1.0f);
    EXPECT_TRUE(second.IsActive());
    EXPECT_FALSE(first == second);
    // The old handle touches nothing of the new tween.
    first.Kill();
    // Had the delay or the pause reached the second tween, y would still be 0 after the update
    // below.
    first.SetDelay(10.0f).Pause().SetLoops(5);
    EXPECT_EQ(first.Duration(), 0.0f);
    EXPECT_TRUE(second.IsPlaying());
    small.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(y, 0.5f);
    // A default handle is dead.
    Tween none;
    EXPECT_FALSE(none.IsActive());
    none.Kill(true);
}

TEST_F(TweenTest, HandlesOutlivingTheirManagerAreDead) {
    Tween kept;
    {
        TweenManager local(4);
        float v = 0.0f;
        kept = local.To([&] { return v; }, [&](float aV) { v = aV; }, 1.0f, 1.0f);
        EXPECT_TRUE(kept.IsActive());
    }
    // A new manager may take the old one's place in the registry; the handle still finds nothing.
    TweenManager other(4);
    float w = 0.0f;
    Tween t = other.To([&] { return w; }, [&](float aV) { w = aV; }, 1.0f, 1.0f);
    EXPECT_FALSE(kept.IsActive());
    // Completing through this handle would call a setter that refers to v, which no longer exists.
    // That t is still active afterwards shows the handle was not taken for the new tween's.
    kept.Kill(true);
    EXPECT_TRUE(t.IsActive());
}

TEST_F(TweenTest, ScaledAndUnscaledTime) {
    float scaled = 0.0f, unscaled = 0.0f;
    m.To([&] { return scaled; }, [&](float aV) { scaled = aV; }, 1.0f, 1.0f);
    m.To([&] { return unscaled; }, [&](float aV) { unscaled = aV; }, 1.0f, 1.0f).SetUnscaled();
    m.Update(0.0f, 0.5f);  // time scale 0: only the unscaled tween moves
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    // Scaled time now adds up to 0 + 0.25 s and unscaled time to 0.5 + 0.5 s, so the second tween
    // ends here.
    m.Update(0.25f, 0.5f);
    EXPECT_FLOAT_EQ(scaled, 0.25f);
    EXPECT_EQ(unscaled, 1.0f);
    m.Update(-5.0f, -5.0f);  // negative frame times count as 0
    EXPECT_FLOAT_EQ(scaled, 0.25f);
}

TEST_F(TweenTest, PauseAndPlay) {
    Tween t = FloatTo(1.0f, 1.0f);
    Frames(1);
    t.Pause();
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    Frames(4);
    EXPECT_FLOAT_EQ(value, 0.25f);
    t.Play();
    Frames(1);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
    EXPECT_FLOAT_EQ(t.Duration(), 1.0f);
}

TEST_F(TweenTest, TweensStartedFromCallbacksBeginNextUpdate) {
    float other = 0.0f;
    Tween started;
    FloatTo(1.0f, 0.25f).OnComplete([&] {
        started = m.To([&] { return other; }, [&](float aV) { other = aV; }, 1.0f, 0.5f);
    });
    Frames(1);
    EXPECT_TRUE(started.IsActive());
    EXPECT_EQ(other, 0.0f);  // not advanced in the update that started it
    Frames(1);
    EXPECT_FLOAT_EQ(other, 0.5f);
}

TEST_F(TweenTest, TweensKilledFromCallbacksNeverSetAgain) {
    float later = 0.0f;
    int laterSets = 0, laterDone = 0;
    Tween victim;
    // This tween is created first and so runs first in the frame. Its callback captures the handle
    // by reference, as the victim is assigned afterwards. The victim is dead before its first
    // turn, so its setter never runs.
    FloatTo(1.0f, 1.0f).OnUpdate([&] { victim.Kill(); });
    victim = m.To([&] { return later; },
                  [&](float aV) {
                      later = aV;
                      ++laterSets;
                  },
                  1.0f, 1.0f)
                 .OnComplete([&] { ++laterDone; });
    Frames(8);
    EXPECT_EQ(laterSets, 0);
    EXPECT_EQ(laterDone, 0);
    EXPECT_EQ(m.SlotsInUse(), 0);

    // A tween that kills itself from its own update callback stops there.
    Tween self;
    int selfUpdates = 0;
    self = FloatTo(5.0f, 1.0f).OnUpdate([&] {
        ++selfUpdates;
        self.Kill();
    });
    Frames(3);
    EXPECT_EQ(selfUpdates, 1);
}

TEST_F(TweenTest, UpdateFromInsideACallbackIsRefused) {
    log::ResetCounts();
    FloatTo(1.0f, 1.0f).OnUpdate([&] { m.Update(10.0f, 10.0f); });
    Frames(1);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_GE(log::Count(LogLevel::Error), 1);
}

TEST_F(TweenTest, CurveAsEase) {
    // A hop: rises to 1 at the middle and falls back, so the value goes out and returns.
    AnimationCurve hop({Keyframe{0.0f, 0.0f, 0.0f, 4.0f}, Keyframe{0.5f, 1.0f, 0.0f, 0.0f},
                        Keyframe{1.0f, 0.0f, -4.0f, 0.0f}});
    Vector3 pos{0.0f, 0.0f, 0.0f};
    int done = 0;
    m.To([&] { return pos; }, [&](const Vector3& aV) { pos = aV; }, Vector3(0.0f, 2.0f, 0.0f), 1.0f)
        .SetEase(hop)
        .OnComplete([&] { ++done; });
    Frames(2);
    EXPECT_FLOAT_EQ(pos.y, 2.0f);
    Frames(2);
    // With a curve the tween ends on the curve's last value, here 0, so it finishes at its start
    // and not at the end value of 2.
    EXPECT_EQ(pos.y, 0.0f);
    EXPECT_EQ(done, 1);

    // The progress spans the curve's own time range; an empty curve counts as linear.
    FloatTo(10.0f, 1.0f).SetEase(AnimationCurve::Linear(2.0f, 0.0f, 4.0f, 1.0f));
    Frames(1);
    // Progress 0.25 maps to 2.5 in the curve's range of 2 to 4, where the curve reads 0.25, and
    // 0.25 * 10 gives 2.5.
    EXPECT_FLOAT_EQ(value, 2.5f);
    Frames(3);
    value = 0.0f;
    FloatTo(10.0f, 1.0f).SetEase(AnimationCurve());
    Frames(1);
    EXPECT_FLOAT_EQ(value, 2.5f);
    // A Penner ease set afterwards replaces the curve.
    Frames(3);
    value = 0.0f;
    FloatTo(1.0f, 1.0f).SetEase(hop).SetEase(Ease::InQuad);
    Frames(2);
    EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(TweenTest, KillByIdAndCount) {
    float a = 0, b = 0, c = 0;
    int doneA = 0;
    m.To([&] { return a; }, [&](float aV) { a = aV; }, 1.0f, 1.0f).SetId(7).OnComplete([&] { ++doneA; });
    m.To([&] { return b; }, [&](float aV) { b = aV; }, 1.0f, 1.0f).SetId(7);
    Tween keep = m.To([&] { return c; }, [&](float aV) { c = aV; }, 1.0f, 1.0f).SetId(8);
    EXPECT_EQ(m.CountById(7), 2);
    // No update has run yet, so completing has to read the start first and then jump to the end.
    // KillAll below does not complete, which leaves c at 0.
    EXPECT_EQ(m.KillById(7, true), 2);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(doneA, 1);
    EXPECT_EQ(m.CountById(7), 0);
    EXPECT_EQ(m.KillById(7), 0);
    EXPECT_TRUE(keep.IsActive());
    EXPECT_EQ(m.KillAll(), 1);
    EXPECT_EQ(c, 0.0f);
    EXPECT_EQ(m.ActiveCount(), 0);
}

TEST_F(TweenTest, PoolGrowsWithAWarningInsteadOfDroppingTweens) {
    TweenManager small(1);
    // Read back from the manager instead of assuming the 1 asked for, so that five tweens more
    // than it holds are sure to force growth.
    const int capacity = small.Capacity();
    log::ResetCounts();
    // Sized once before the loop: the lambdas keep references to the elements, which a
    // reallocation would leave dangling.
    std::vector<float> values(static_cast<size_t>(capacity) + 5, 0.0f);
    int done = 0;
    for (float& v : values) {
        small.To([&v] { return v; }, [&v](float aV) { v = aV; }, 1.0f, 0.5f).OnComplete([&] { ++done; });
    }
    EXPECT_GT(small.Capacity(), capacity);
    EXPECT_EQ(log::Count(LogLevel::Warning), 1);
    small.Update(0.5f, 0.5f);
    EXPECT_EQ(done, static_cast<int>(values.size()));
    for (float v : values)
        EXPECT_EQ(v, 1.0f);
    EXPECT_EQ(small.SlotsInUse(), 0);
}

// Scene objects as tween targets.
class LinkedTweenTest : public TweenTest {
protected:
    void TearDown() override { World::Current().Reset(); }
};

TEST_F(LinkedTweenTest, FreedTargetDropsTheTweenWithoutTouchingIt) {
    GameObject* go = World::Current().CreateObject("Popup");
    Transform* t = go->transform();
    int done = 0;
    // The lambdas hold the raw Transform pointer, so the link is what keeps them from being called
    // once the object is gone.
    Tween tw = m.To([t] { return t->localPosition(); }, [t](const Vector3& aV) { t->SetLocalPosition(aV); },
                    Vector3(0.0f, 4.0f, 0.0f), 1.0f)
                   .SetLink(go)
                   .OnComplete([&] { ++done; });
    Frames(1);
    EXPECT_FLOAT_EQ(t->localPosition().y, 1.0f);
    World::Current().DestroyImmediate(go);  // any access now would be a use after free (ASan)
    Frames(4);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_EQ(done, 0);
    EXPECT_EQ(m.SlotsInUse(), 0);
}

TEST_F(LinkedTweenTest, PausedTweenOfAFreedTargetIsDroppedToo) {
    GameObject* go = World::Current().CreateObject("Paused");
    Tween tw = FloatTo(1.0f, 1.0f).SetLink(go).Pause();
    World::Current().DestroyImmediate(go);
    // Links are checked for paused tweens too, so the handle is dead after one update and the
    // later Complete writes nothing.
    Frames(1);
    EXPECT_FALSE(tw.IsActive());
    tw.Complete();
    EXPECT_EQ(sets, 0);
}

TEST_F(LinkedTweenTest, KillByTarget) {
    GameObject* a = World::Current().CreateObject("A");
    GameObject* b = World::Current().CreateObject("B");
    float x = 0.0f, y = 0.0f;
    int done = 0;
    m.To([&] { return x; }, [&](float aV) { x = aV; }, 1.0f, 1.0f).SetLink(a);
    m.To([&] { return x; }, [&](float aV) { x = aV; }, 1.0f, 1.0f).SetLink(a).OnComplete([&] { ++done; });
    Tween other = m.To([&] { return y; }, [&](float aV) { y = aV; }, 1.0f, 1.0f).SetLink(b);
    // A null link undoes the earlier one, which is why two tweens and not three count for a.
    Tween unlinked = FloatTo(1.0f, 1.0f).SetLink(a).SetLink(nullptr);
    EXPECT_EQ(m.CountByTarget(a), 2);
    EXPECT_EQ(m.KillByTarget(a), 2);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(m.KillByTarget(b, true), 1);
    EXPECT_EQ(y, 1.0f);
    EXPECT_FALSE(other.IsActive());
    EXPECT_TRUE(unlinked.IsActive());
    // Null matches nothing, not even the unlinked tween that is still active.
    EXPECT_EQ(m.KillByTarget(nullptr), 0);
}

}  // namespace
}  // namespace platform
