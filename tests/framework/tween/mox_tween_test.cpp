// Tween components: factor stepping, play styles, delays, completion, Begin helpers, sequences.
#include <gtest/gtest.h>

#include <functional>

#include "framework/tween/mox_sequence_item.h"
#include "framework/tween/mox_tween_position.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/runtime/application.h"
#include "platform/runtime/routine_scheduler.h"
#include "platform/runtime/runtime.h"
#include "tests/support/clean_world.h"

using namespace quarrow;
using platform::Vector3;

namespace {

// Tests step the application by hand, one Frame call at a time, so each expected factor follows
// from the frame lengths alone.
class TweenComponents : public ::testing::Test {
protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    static void Clean() { ::quarrow::test::CleanWorld(); }
    platform::GameObject* Make() { return platform::World::Current().CreateObject("t"); }
    // A linear curve makes factors easy to read.
    static void Linear(MoxTween* aTween) { aTween->curve = platform::AnimationCurve::Linear(0, 0, 1, 1); }
    static platform::ApplicationSettings LongFrames() {
        platform::ApplicationSettings s;
        // A frame longer than the maximum would be cut short, and steps such as 0.75 or 1.0 in the
        // play style tests would then advance the factor by less than their sums assume.
        s.maximumDeltaTime = 10.0f;  // the tests step whole seconds at once
        return s;
    }

public:
    platform::Application app{LongFrames()};
};

// An eighth is exact in binary, so frames add up without rounding: four make exactly 0.5, which
// the test for landing on the end without passing it depends on.
constexpr float kFrame = 0.125f;

TEST_F(TweenComponents, PositionTweenPlaysByItselfAndCompletesOnce) {
    auto* go = Make();
    auto* t = go->AddComponent<MoxTweenPosition>();
    Linear(t);
    t->from = {0, 0, 0};
    t->to = {10, 0, 0};
    t->duration = 0.5f;
    t->ignoreTimeScale = false;
    int completed = 0;
    t->EventCompleted.Subscribe([&](MoxTween*) { ++completed; });
    app.Frame(kFrame);  // starts (dt 0) and advances one frame
    // One frame is 0.125 / 0.5 = 0.25 of the duration, and a quarter of the way to 10 is 2.5.
    EXPECT_NEAR(go->transform()->localPosition().x, 2.5f, 1e-4f);
    for (int i = 0; i < 3; ++i)
        app.Frame(kFrame);
    // The fourth frame brings the factor to exactly 1, so the target is reached while the play
    // still counts as running.
    EXPECT_NEAR(go->transform()->localPosition().x, 10.0f, 1e-4f);
    EXPECT_EQ(completed, 0);  // exactly at the end is not past it
    app.Frame(kFrame);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(t->IsStop());
    for (int i = 0; i < 4; ++i)
        app.Frame(kFrame);
    EXPECT_EQ(completed, 1);  // once per play, though the finishing branch re-runs
    EXPECT_FALSE(t->enabled());
}

TEST_F(TweenComponents, ZeroDurationJumpsToTheEnd) {
    auto* t = Make()->AddComponent<MoxTweenScale>();
    t->from = {1, 1, 1};
    t->to = {3, 3, 3};
    t->duration = 0.0f;
    bool done = false;
    t->OnComplete([&] { done = true; });
    // One frame is enough: with no duration to divide by, the tween goes straight to its end
    // value. The curve is left alone because only that end value is checked.
    app.Frame(kFrame);
    EXPECT_TRUE(done);
    EXPECT_NEAR(t->transform()->localScale().x, 3.0f, 1e-5f);
}

TEST_F(TweenComponents, PingPongFoldsTheFactorAndReverses) {
    auto* t = Make()->AddComponent<MoxTweenScale>();
    Linear(t);
    t->playStyle = PlayStyle::PingPong;
    t->duration = 1.0f;
    t->ignoreTimeScale = false;
    // An empty frame lets the component start without moving, so the factor set next is not
    // overwritten by the start.
    app.Frame(0.0f);  // start
    t->SetFactor(0.5f);
    app.Frame(0.75f);  // 0.5 + 0.75 = 1.25 -> 0.75, now going down
    EXPECT_NEAR(t->Factor(), 0.75f, 1e-5f);
    // The sign of AmountPerDelta is the direction of play, so each fold at an end has to flip it.
    EXPECT_LT(t->AmountPerDelta(), 0.0f);
    app.Frame(1.0f);  // 0.75 - 1.0 = -0.25 -> 0.25, up again
    EXPECT_NEAR(t->Factor(), 0.25f, 1e-5f);
    EXPECT_GT(t->AmountPerDelta(), 0.0f);
}

TEST_F(TweenComponents, LoopWrapsTheFactor) {
    auto* t = Make()->AddComponent<MoxTweenScale>();
    t->playStyle = PlayStyle::Loop;
    t->duration = 1.0f;
    t->ignoreTimeScale = false;
    app.Frame(0.0f);
    app.Frame(0.25f);
    app.Frame(1.0f);
    // 0.25 + 1.0 = 1.25, and wrapping drops the whole part to leave 0.25. Folding as ping-pong
    // does would give 0.75.
    EXPECT_NEAR(t->Factor(), 0.25f, 1e-5f);
}

TEST_F(TweenComponents, DelayAppliesToTheDirectionsItNames) {
    // `moved` says whether the factor may change within two short frames: a delay holds the tween
    // back only when `affects` covers the direction played.
    struct Case {
        DelayAffects affects;
        bool reverse;
        bool moved;
    };
    const Case cases[] = {{DelayAffects::Forward, false, false}, {DelayAffects::Forward, true, true},
                          {DelayAffects::Reverse, false, true},  {DelayAffects::Reverse, true, false},
                          {DelayAffects::Both, false, false},    {DelayAffects::Both, true, false}};
    for (const Case& c : cases) {
        Clean();
        platform::Application local;
        auto* t = Make()->AddComponent<MoxTweenScale>();
        t->ignoreTimeScale = false;
        t->delayAffects = c.affects;
        // The delay of one second is far longer than the two frames run below, 0.25 seconds
        // together, so a delayed tween cannot move in this test.
        t->SetDelay(1.0f)->SetReverse(c.reverse);
        // Disabled first, so that the explicit Play starts the tween and not the component's own
        // start in the first frame.
        t->SetEnabled(false);
        t->Play();  // starts now, with the delay if it applies
        // Reverse play runs down towards 0. Left at 0 it would have nowhere to go, and an
        // undelayed tween would look the same as a delayed one.
        if (c.reverse) t->SetFactor(1.0f);
        const float before = t->Factor();
        local.Frame(kFrame);
        local.Frame(kFrame);
        EXPECT_EQ(t->Factor() != before, c.moved) << static_cast<int>(c.affects) << " reverse " << c.reverse;
    }
}

TEST_F(TweenComponents, UnscaledByDefaultScaledOnRequest) {
    // Scaled time stands still at scale 0, so only a tween that ignores the scale can advance. The
    // first tween keeps its default setting to show that this is the default.
    platform::Time::SetTimeScale(0.0f);
    auto* unscaled = Make()->AddComponent<MoxTweenScale>();
    auto* scaled = Make()->AddComponent<MoxTweenScale>();
    scaled->ignoreTimeScale = false;
    app.Frame(kFrame);
    app.Frame(kFrame);
    EXPECT_GT(unscaled->Factor(), 0.0f);
    EXPECT_EQ(scaled->Factor(), 0.0f);
}

TEST_F(TweenComponents, BeginPlacesAtOnceForZeroDuration) {
    auto* go = Make();
    go->transform()->SetLocalPosition({1, 2, 3});
    // No frame runs before the checks: a zero duration has to place the object inside the call
    // itself, and still record where it stood as `from`.
    MoxTweenPosition* t = MoxTweenPosition::Begin(go, 0.0f, Vector3(5, 5, 5));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(go->transform()->localPosition(), Vector3(5, 5, 5));
    EXPECT_FALSE(t->enabled());
    EXPECT_EQ(t->from, Vector3(1, 2, 3));

    // The last argument asks for world space, which is checked on the reused tween below.
    MoxTweenPosition* again = MoxTweenPosition::Begin(go, 1.0f, Vector3(0, 0, 0), true);
    EXPECT_EQ(again, t);  // reuses the object's tween
    EXPECT_TRUE(again->enabled());
    EXPECT_TRUE(again->isWorldSpace);
}

// Every play reports its completion exactly once, to the event and to a callback attached for it: a
// toggled play back, a zero-length Begin after an earlier play, and a zero-length Begin whose callback
// is attached right after it.
TEST_F(TweenComponents, EveryPlayReportsItsCompletionOnce) {
    struct Case {
        const char* name;
        // Plays on a fresh object; returns the tween whose completion the callback waits for.
        std::function<MoxTween*(TweenComponents&, platform::GameObject*, std::function<void()>)> play;
        int completions;  // EventCompleted over the whole case
    };
    // Plays 0.25 seconds in six frames of 0.125: two reach the end, a third passes it and
    // completes, the rest are spare. Begin reuses the tween that the loop below has already added
    // and subscribed to.
    auto playToTheEnd = [](TweenComponents& aTest, platform::GameObject* aGo) {
        MoxTweenPosition* t = MoxTweenPosition::Begin(aGo, 0.25f, Vector3(4, 0, 0));
        for (int i = 0; i < 6; ++i)
            aTest.app.Frame(kFrame);
        return t;
    };
    const Case cases[] = {
        {"toggle after the end",
         [&](TweenComponents& aTest, platform::GameObject* aGo, std::function<void()> aDone) -> MoxTween* {
             MoxTween* t = playToTheEnd(aTest, aGo);
             // Attached after Toggle, so the callback belongs to the play back. The event counts
             // both ways, hence the 2 expected for this case.
             t->Toggle()->OnComplete(aDone);
             for (int i = 0; i < 6; ++i)
                 aTest.app.Frame(kFrame);
             EXPECT_EQ(aGo->transform()->localPosition(), Vector3(0, 0, 0)) << "played back to the start";
             return t;
         },
         2},
        {"toggle in the completion callback",
         [&](TweenComponents& aTest, platform::GameObject* aGo, std::function<void()> aDone) -> MoxTween* {
             MoxTweenPosition* t = MoxTweenPosition::Begin(aGo, 0.25f, Vector3(4, 0, 0));
             // The first callback starts the play back and attaches the next callback while it is
             // itself being run, so the tween must not drop the new one when it finishes with the
             // old.
             t->OnComplete([t, aDone] { t->Toggle()->OnComplete(aDone); });
             // Twice the six frames of a single play, enough for the way there and the way back.
             for (int i = 0; i < 12; ++i)
                 aTest.app.Frame(kFrame);
             EXPECT_EQ(aGo->transform()->localPosition(), Vector3(0, 0, 0)) << "played back to the start";
             return t;
         },
         2},
        {"zero-length Begin after a play",
         [&](TweenComponents& aTest, platform::GameObject* aGo, std::function<void()> aDone) -> MoxTween* {
             playToTheEnd(aTest, aGo);
             // Begin has already placed the object when OnComplete is called, yet the callback
             // must still have run by the end of the next frame.
             MoxTween* t = MoxTweenPosition::Begin(aGo, 0.0f, Vector3(9, 0, 0))->OnComplete(aDone);
             aTest.app.Frame(kFrame);
             return t;
         },
         2},
        {"zero-length Begin, callback attached right after",
         [&](TweenComponents& aTest, platform::GameObject* aGo, std::function<void()> aDone) -> MoxTween* {
             MoxTween* t = MoxTweenPosition::Begin(aGo, 0.0f, Vector3(9, 0, 0))->OnComplete(aDone);
             // More frames than the report needs, so a completion repeated on later frames would
             // show in the counts.
             for (int i = 0; i < 3; ++i)
                 aTest.app.Frame(kFrame);
             return t;
         },
         1},
    };
    for (const Case& c : cases) {
        Clean();
        platform::GameObject* go = Make();
        int done = 0, completions = 0;
        // The first Begin adds the tween: count its completions from then on.
        MoxTweenPosition* t = MoxTweenPosition::Begin(go, 0.0f, Vector3(0, 0, 0));
        // Subscribed after the set-up Begin with no frame in between. The expected counts include
        // only the plays of the case, so that first zero-length play must not add a report of its
        // own.
        t->EventCompleted.Subscribe([&](MoxTween*) { ++completions; });
        t->ignoreTimeScale = false;
        MoxTween* played = c.play(*this, go, [&] { ++done; });
        // The counter hangs on t, so a Begin that added a second tween would complete unseen.
        EXPECT_EQ(played, t) << c.name;
        EXPECT_EQ(done, 1) << c.name;
        EXPECT_EQ(completions, c.completions) << c.name;
        // The callback ran once: a later play does not run it again.
        t->Play();
        // Lets the extra play run. Only `done` is checked afterwards, because EventCompleted may
        // rightly count this play as well.
        for (int i = 0; i < 4; ++i)
            app.Frame(kFrame);
        EXPECT_EQ(done, 1) << c.name;
    }
}

TEST_F(TweenComponents, BeginPrefersGroupZero) {
    auto* go = Make();
    auto* grouped = go->AddComponent<MoxTweenScale>();
    // The grouped tween was added first, so a Begin that took the first tween it found would
    // return the wrong one.
    grouped->group = 3;
    auto* plain = go->AddComponent<MoxTweenScale>();
    EXPECT_EQ(MoxTweenScale::Begin(go, 1.0f, Vector3(2, 2, 2)), plain);
}

TEST_F(TweenComponents, FinishJumpsToTheEndAndStopFreezes) {
    auto* go = Make();
    auto* t = go->AddComponent<MoxTweenPosition>();
    t->from = {0, 0, 0};
    t->to = {4, 0, 0};
    app.Frame(kFrame);
    t->Stop();
    // Taken after Stop and compared exactly: a stopped tween must not write the position at all.
    const float frozen = go->transform()->localPosition().x;
    app.Frame(kFrame);
    EXPECT_EQ(go->transform()->localPosition().x, frozen);
    t->SetEnabled(true);
    // Finish needs no frame: it writes the end position inside the call and leaves the tween
    // disabled.
    t->Finish();
    EXPECT_EQ(go->transform()->localPosition().x, 4.0f);
    EXPECT_FALSE(t->enabled());
}

TEST_F(TweenComponents, SequenceCompletesOnceAfterTheLastTween) {
    MoxSequenceItem item;
    float durations[] = {0.25f, 0.5f, 0.75f};
    for (float d : durations) {
        auto* t = Make()->AddComponent<MoxTweenScale>();
        t->duration = d;
        // Kept disabled so that no tween plays by itself before the sequence starts them.
        t->SetEnabled(false);
        item.tweens.emplace_back(t);
    }
    int started = 0, completed = 0;
    item.Init()->OnStart([&](MoxSequenceItem*) { ++started; })->OnComplete([&](MoxSequenceItem*) {
        ++completed;
    });
    item.Play();
    EXPECT_EQ(started, 1);
    // Five frames make 0.625 seconds: the tweens of 0.25 and 0.5 are past their ends, the one of
    // 0.75 is not, so the sequence must still be open.
    for (int i = 0; i < 5; ++i)
        app.Frame(kFrame);
    EXPECT_EQ(completed, 0);
    for (int i = 0; i < 5; ++i)
        app.Frame(kFrame);
    EXPECT_EQ(completed, 1);
    // Counts the completion of each tween, three in all, while the sequence's own callback ran
    // once.
    EXPECT_EQ(item.CompleteCallsCount(), 3);
}

}  // namespace
