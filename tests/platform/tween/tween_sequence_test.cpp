/*
 * Checks that a sequence plays its tweens, gaps and callbacks as one timeline, by stepping a
 * manager with chosen frame times and comparing two floats and a journal of callback names. A
 * sequence is built through chained calls before its first update, since additions after that are
 * refused. The floats show where on the timeline the sequence stands, and the journal shows the
 * order in which things ran. Further tests cover loops in both directions, steps far longer than
 * the timeline, kills from outside and from a callback, and links to destroyed scene objects.
 */
#include "platform/tween/tween_sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/tween/tween_manager.h"

namespace platform {
namespace {

// Two float targets and a journal of what happened, frame by frame (a quarter second each).
class SequenceTest : public ::testing::Test {
protected:
    // With a linear ease a value is the plain fraction of the time played, so 0.25 s of a 0.5 s
    // tween gives 0.5.
    void SetUp() override { m.SetDefaultEase(Ease::Linear); }

    Tween A(float aEnd, float aDuration) {
        return m.To([this] { return a; }, [this](float aV) { a = aV; }, aEnd, aDuration);
    }
    Tween B(float aEnd, float aDuration) {
        return m.To([this] { return b; }, [this](float aV) { b = aV; }, aEnd, aDuration);
    }
    auto Note(std::string aWhat) {
        return [this, aWhat = std::move(aWhat)] { journal.push_back(aWhat); };
    }
    void Frames(int aCount, float aDt = 0.25f) {
        for (int i = 0; i < aCount; ++i)
            m.Update(aDt, aDt);
    }

    TweenManager m{64};
    float a = 0.0f;
    float b = 0.0f;
    std::vector<std::string> journal;
};

TEST_F(SequenceTest, AppendJoinInsertAndIntervalsPlaceTheTweens) {
    TweenSequence s = m.Sequence();
    s.Append(A(1.0f, 0.5f))           // 0 .. 0.5
        .Join(B(1.0f, 1.0f))          // 0 .. 1
        .AppendInterval(0.5f)         // timeline now 1.5
        .Append(A(0.0f, 0.5f))        // 1.5 .. 2
        .Insert(0.25f, Tween())       // dead handle: ignored
        .AppendCallback(Note("end"))  // at 2
        .InsertCallback(0.5f, Note("half"));
    // The interval counts from the end of the longest member so far, the joined one at 1.0, and
    // not from the 0.5 where the appended one ends: 1.0 + 0.5 + 0.5 = 2.0. The dead handle adds
    // nothing.
    EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
    EXPECT_EQ(m.ActiveCount(), 1);  // the members run inside the sequence

    struct Expect {
        float a, b;
    };
    // Entry i is the state at (i + 1) * 0.25 s. Entry 6 is at 1.75 s, halfway through the second
    // tween of a, which runs from 1 back to 0.
    const Expect frames[] = {{0.5f, 0.25f}, {1.0f, 0.5f}, {1.0f, 0.75f}, {1.0f, 1.0f},
                             {1.0f, 1.0f},  {1.0f, 1.0f}, {0.5f, 1.0f},  {0.0f, 1.0f}};
    for (size_t i = 0; i < std::size(frames); ++i) {
        Frames(1);
        EXPECT_FLOAT_EQ(a, frames[i].a) << "frame " << i;
        EXPECT_FLOAT_EQ(b, frames[i].b) << "frame " << i;
        if (i == 1) {
            EXPECT_EQ(journal, std::vector<std::string>{"half"});
        }
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"half", "end"}));
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(m.SlotsInUse(), 0);
}

TEST_F(SequenceTest, CompletionOrderInsideAndOfTheSequence) {
    TweenSequence s = m.Sequence();
    s.Append(A(1.0f, 0.25f).OnComplete(Note("a")))
        .Join(B(1.0f, 0.25f).OnComplete(Note("b")))
        .Append(A(2.0f, 0.25f).OnComplete(Note("a2")))
        .OnComplete(Note("sequence"))
        .OnUpdate(Note("update"));
    Frames(1);
    // The sequence's update callback runs after the members have been moved and completed for that
    // frame, and before the sequence's own completion.
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "update"}));
    Frames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "update", "a2", "update", "sequence"}));
}

TEST_F(SequenceTest, MembersReadTheirStartWhenReached) {
    // The second tween starts from where the first left the value, not from the value at creation.
    TweenSequence s = m.Sequence();
    s.Append(A(10.0f, 0.5f)).Append(A(20.0f, 0.5f));
    Frames(3);
    EXPECT_FLOAT_EQ(a, 15.0f);
    // A member's delay counts inside its place on the timeline.
    TweenSequence d = m.Sequence();
    d.Append(B(1.0f, 0.5f).SetDelay(0.25f));
    EXPECT_FLOAT_EQ(d.Duration(), 0.75f);
    Frames(1);
    EXPECT_EQ(b, 0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(b, 0.5f);
}

TEST_F(SequenceTest, OneBigStepStillPlaysEverythingInOrder) {
    TweenSequence s = m.Sequence();
    s.AppendCallback(Note("start"))
        .Append(A(1.0f, 0.25f).OnComplete(Note("a")))
        .AppendCallback(Note("middle"))
        .Append(B(1.0f, 0.25f).OnComplete(Note("b")))
        .OnComplete(Note("done"));
    // The step covers the 0.5 s timeline twenty times over. At 0.25 s the end of the first tween
    // and the middle callback coincide, and the tween completes first.
    Frames(1, 10.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "a", "middle", "b", "done"}));
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
}

TEST_F(SequenceTest, DelayAndUnscaledTimeOfTheSequence) {
    TweenSequence s = m.Sequence();
    s.Append(A(1.0f, 0.5f)).SetDelay(0.5f).SetUnscaled();
    // Scaled time stands still, so the movement comes from the unscaled argument. Two steps use up
    // the 0.5 s delay, and the third is 0.25 s into the tween.
    m.Update(0.0f, 0.25f);
    m.Update(0.0f, 0.25f);
    EXPECT_EQ(a, 0.0f);
    m.Update(0.0f, 0.25f);
    EXPECT_FLOAT_EQ(a, 0.5f);
}

TEST_F(SequenceTest, RestartLoopsRewindMembersAndRepeatCallbacks) {
    TweenSequence s = m.Sequence();
    s.AppendCallback(Note("tick"))
        .Append(A(1.0f, 0.5f).OnComplete(Note("a")))
        .SetLoops(2)
        .OnComplete(Note("done"));
    // The frame that lands on the end of the first loop, at 0.5 s, already shows the rewound 0,
    // though the member's completion has run. The last loop has no successor and rests at 1.
    const float expected[] = {0.5f, 0.0f, 0.5f, 1.0f};
    for (size_t i = 0; i < std::size(expected); ++i) {
        Frames(1);
        EXPECT_FLOAT_EQ(a, expected[i]) << "frame " << i;
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"tick", "a", "tick", "a", "done"}));
}

TEST_F(SequenceTest, YoyoLoopsPlayBackwards) {
    TweenSequence s = m.Sequence();
    s.Append(A(1.0f, 0.5f).OnComplete(Note("a")))
        .Append(B(1.0f, 0.5f).OnComplete(Note("b")))
        .AppendCallback(Note("cb"))
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete(Note("done"));
    struct Expect {
        float a, b;
    };
    // One pass lasts 1 s, and entry 3 is the turning point. At 1.25 s the backward pass stands at
    // 0.75 s on the timeline, so b is 0.5 and a still 1. It ends at the start, with both at 0.
    const Expect frames[] = {{0.5f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.5f}, {1.0f, 1.0f},
                             {1.0f, 0.5f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}};
    for (size_t i = 0; i < std::size(frames); ++i) {
        Frames(1);
        EXPECT_FLOAT_EQ(a, frames[i].a) << "frame " << i;
        EXPECT_FLOAT_EQ(b, frames[i].b) << "frame " << i;
    }
    // Callbacks and completions run on forward play only.
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "cb", "done"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, EndlessSequenceKeepsLoopingAndCompletesItsCurrentLoop) {
    int ticks = 0;
    TweenSequence s = m.Sequence();
    s.Append(A(1.0f, 0.5f)).AppendCallback([&] { ++ticks; }).SetLoops(-1);
    Frames(40);
    EXPECT_EQ(ticks, 20);
    EXPECT_TRUE(s.IsActive());
    // 1000.25 s is 2000 loops of 0.5 s with 0.25 s left over, so a stands halfway through a loop.
    Frames(1, 1000.25f);  // far behind: whole loops are skipped, not replayed one by one
    EXPECT_TRUE(s.IsActive());
    EXPECT_FLOAT_EQ(a, 0.5f);
    s.Complete();
    EXPECT_EQ(a, 1.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, TinyLoopsFarBehindStayCheap) {
    // A million loops of a microsecond: half a second later it is half done, without replaying each loop
    // (and without overflowing anything along the way).
    int ticks = 0;
    TweenSequence s = m.Sequence();
    s.AppendInterval(1e-6f).AppendCallback([&] { ++ticks; }).SetLoops(1000000);
    Frames(1, 0.5f);
    EXPECT_TRUE(s.IsActive());
    EXPECT_LT(ticks, 100);
    Frames(1, 0.6f);
    EXPECT_FALSE(s.IsActive());
    // A tween of an absurdly short duration, looping for ever.
    Tween t = A(1.0f, 1e-30f).SetLoops(-1, LoopType::Yoyo);
    // One second holds some 1e30 loops, far more than a 64-bit integer can count. The test
    // therefore does not ask which leg the tween is in, just that the value stays between its
    // ends.
    Frames(1, 1.0f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_GE(a, 0.0f);
    EXPECT_LE(a, 1.0f);
}

TEST_F(SequenceTest, KillWithAndWithoutCompletion) {
    TweenSequence s = m.Sequence();
    s.Append(A(1.0f, 1.0f).OnComplete(Note("a"))).AppendCallback(Note("cb")).OnComplete(Note("done"));
    Frames(1);
    s.Complete();
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "cb", "done"}));

    journal.clear();
    b = 0.0f;
    Tween member = B(1.0f, 1.0f).OnComplete(Note("b"));
    TweenSequence t = m.Sequence();
    t.Append(member).OnComplete(Note("done"));
    Frames(1);
    t.Kill();
    EXPECT_FALSE(member.IsActive());
    Frames(8);
    EXPECT_FLOAT_EQ(b, 0.25f);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(m.SlotsInUse(), 0);
}

TEST_F(SequenceTest, KillingAMemberSkipsItFromThenOn) {
    Tween first = A(1.0f, 1.0f);
    TweenSequence s = m.Sequence();
    s.Append(first).Join(B(1.0f, 1.0f));
    Frames(1);
    first.Kill();
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(s.IsActive());
    Frames(3);
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, SequenceKilledFromItsOwnCallbackStopsAtOnce) {
    TweenSequence s = m.Sequence();
    // The callback sits at 0.25 s between the two tweens, so after the kill the second one never
    // starts and the completion is not run.
    s.Append(A(1.0f, 0.25f))
        .AppendCallback([&] { s.Kill(); })
        .Append(B(1.0f, 0.25f))
        .OnComplete(Note("done"));
    Frames(4);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(m.SlotsInUse(), 0);
}

TEST_F(SequenceTest, WhatCannotBeAddedIsRefused) {
    log::ResetCounts();
    Tween started = A(1.0f, 1.0f);
    Frames(1);
    TweenSequence s = m.Sequence();
    s.Append(started);  // has started on its own
    EXPECT_TRUE(started.IsActive());
    TweenSequence inner = m.Sequence();
    s.Append(inner);  // sequences do not nest
    Tween member = B(1.0f, 1.0f);
    s.Append(member);
    TweenSequence other = m.Sequence();
    other.Append(member);               // in a sequence already
    member.SetDelay(3.0f).SetLoops(4);  // placed: its timing stays
    Tween endless = B(1.0f, 0.5f).SetLoops(-1);
    s.Append(endless);  // plays once on the timeline
    // This is 1.0 for the member plus 0.5 for one pass of the endless tween. The refused tween and
    // sequence add nothing, and the delay and loops set on the placed member do not stretch it.
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
    Frames(1);
    s.Append(B(0.0f, 1.0f));  // the sequence has started
    s.AppendCallback(Note("late"));
    s.AppendInterval(5.0f);
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
    EXPECT_EQ(log::Count(LogLevel::Warning), 8);
    s.Append(A(1.0f, 1.0f).SetEase(Ease::InQuad));
    Tween(s).SetEase(Ease::InQuad);  // a sequence has no ease of its own
    EXPECT_EQ(log::Count(LogLevel::Warning), 10);
}

class LinkedSequenceTest : public SequenceTest {
protected:
    void TearDown() override { World::Current().Reset(); }
};

TEST_F(LinkedSequenceTest, MemberWithAFreedTargetIsSkipped) {
    GameObject* go = World::Current().CreateObject("Star");
    TweenSequence s = m.Sequence();
    // The link is on the member, inside the parentheses, so losing the object drops that tween and
    // its completion while the sequence plays on.
    s.Append(A(1.0f, 1.0f).SetLink(go).OnComplete(Note("a"))).Join(B(1.0f, 1.0f)).OnComplete(Note("done"));
    Frames(1);
    World::Current().DestroyImmediate(go);
    Frames(3);
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"done"}));
}

TEST_F(LinkedSequenceTest, SequenceWithAFreedTargetIsDropped) {
    GameObject* go = World::Current().CreateObject("View");
    TweenSequence s = m.Sequence();
    // Here the link is set on what Append returns, the sequence, so the loss of the object ends
    // the whole of it without completion.
    s.Append(A(1.0f, 1.0f)).SetLink(go).OnComplete(Note("done"));
    Frames(1);
    EXPECT_EQ(m.CountByTarget(go), 1);
    World::Current().DestroyImmediate(go);
    Frames(3);
    EXPECT_FALSE(s.IsActive());
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace platform
