// The small feedback of the HUD: flying coins, flying labels, the cash counter, health bars, the reward
// needle, the level bar and where a world point shows in the UI.
#include <cmath>
#include <set>
#include <string>

#include "framework/core/mox_engine.h"
#include "game/ui/health_bar_follower.h"
#include "game/ui/world_to_ui.h"
#include "platform/render/camera.h"
#include "tests/game/ui/screens_fixture.h"

using namespace platform;
using namespace quarrow;
using namespace quarrow::test;

namespace {

class Feedback : public ScreensTest {};

TEST_F(Feedback, ABurstLargerThanThePoolMakesMoreFromTheFirstTemplate) {
    // The rest of the test counts from this size, so a different pool must stop it here: 15 of 20
    // leaves 5 free, and a burst of 8 then needs 3 new coins, which makes 23.
    ASSERT_EQ(coins->PoolSize(), 20) << "the view makes twenty ahead";
    // Five free, the rest busy: eight more take the five and make three.
    coins->SpawnCoins(15, Vector3(0.0f), Vector3(0, 500, 0));
    EXPECT_EQ(coins->PoolSize(), 20);
    coins->SpawnCoins(8, Vector3(0.0f), Vector3(0, 500, 0));
    EXPECT_EQ(coins->PoolSize(), 23);
    EXPECT_EQ(coins->CoinsInFlight(), 8) << "set to the burst, not added";
}

TEST_F(Feedback, CoinsBurstHoverAndFlyToTheTargetRaisingTheirEventsOnce) {
    int spawned = 0, collected = 0, completed = 0;
    coins->EventCoinSpawn.Subscribe([&] { ++spawned; });
    coins->EventCoinCollect.Subscribe([&] { ++collected; });
    const Vector3 target(-220, 736, 0);
    coins->SpawnCoins(6, Vector3(-110, 250, 0), target)->OnComplete([&] { ++completed; });
    // A set records which states occurred, not their order or length. It is filled from inside the
    // wait condition, which looks at the pool on each check.
    std::set<FlyingCoin::State> seen;
    ASSERT_TRUE(WaitFor(
        [&] {
            for (const auto& c : coins->Pool()) {
                // Coins outside the burst are free and are skipped, so their idle state does not
                // end up in the set.
                if (!c->IsFree()) seen.insert(c->CurrentState());
            }
            return completed > 0;
        },
        5.0f));
    EXPECT_EQ(seen, (std::set<FlyingCoin::State>{FlyingCoin::State::Delay, FlyingCoin::State::Spawn,
                                                 FlyingCoin::State::Wait, FlyingCoin::State::Fly}));
    EXPECT_EQ(spawned, 6);
    // The spawn and collect events come once per coin, whereas the completion callback comes once
    // for the burst.
    EXPECT_EQ(collected, 6);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(coins->CoinsInFlight(), 0);
    for (const auto& c : coins->Pool()) {
        EXPECT_TRUE(c->IsFree());
        EXPECT_FALSE(c->gameObject()->activeSelf());
        EXPECT_FALSE(c->Entity()->IsAddedToEngine()) << "a landed coin leaves the engine";
    }
    Wait(1.0f);
    EXPECT_EQ(completed, 1) << "one-shot";
}

TEST_F(Feedback, AFlightFollowsItsCurvesFromTheHoverPointToTheTarget) {
    FlyingCoin* coin = coins->Pool().front().Get();
    // A straight curve makes progress equal to elapsed time, and with a duration of 1 s half a
    // second is exactly half the way.
    coin->flyCurve = AnimationCurve::Linear(0, 0, 1, 1);
    coin->flyingDuration = 1.0f;
    // The coin is spawned and stepped by hand rather than by frames, so the test controls the time
    // it sees.
    coin->Spawn(Vector3(0.0f), Vector3(100, 0, 0));
    while (coin->CurrentState() != FlyingCoin::State::Fly)
        coin->UpdateLogic(0.01f);
    // Read once the flight has begun, since this is the point the flight starts from; it need not
    // be the spawn point.
    const Vector3 hover = coin->HoverPoint();
    EXPECT_LE(glm::length(hover), 140.0f + 1e-3f) << "within the spawn distance of the start";
    coin->UpdateLogic(0.5f);
    EXPECT_NEAR(coin->transform()->localPosition().x, glm::mix(hover.x, 100.0f, 0.5f), 0.6f);
    // 0.5 + 0.6 = 1.1 s is past the duration of 1 s, so the flight must have ended.
    coin->UpdateLogic(0.6f);
    EXPECT_EQ(coin->CurrentState(), FlyingCoin::State::Finish);
}

TEST_F(Feedback, ABurstOfNoCoinsStillCompletes) {
    // A reward under one coin's worth asks for none; whoever waits for the landing must not wait for ever.
    int completed = 0;
    coins->SpawnCoins(0, Vector3(0.0f), Vector3(0.0f))->OnComplete([&] { ++completed; });
    EXPECT_EQ(completed, 0) << "never within the call: the caller sets its callback after";
    Frame();
    EXPECT_EQ(completed, 1);
    Frame();
    EXPECT_EQ(completed, 1);
}

// Labels and health bars sit at world points, and turning those into UI positions takes a main
// camera, which this fixture adds to the screens.
class Labels : public Feedback {
protected:
    void SetUp() override {
        Feedback::SetUp();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag(Camera::kMainCameraTag);
        // Ten up and ten back with a pitch of 45 degrees puts the world origin in the middle of
        // the view, which the projection test relies on.
        cam->transform()->SetPosition(Vector3(0, 10, -10));
        cam->transform()->SetLocalEulerAngles(Vector3(45, 0, 0));
        cam->AddComponent<Camera>();
    }
};

// The second point is 0.3 away on both x and y, inside the merge distance of 0.75, so the first
// label is reused. Add gives 1 + 1 = `+2`, while Replace keeps the newer value, `+1`.
TEST_F(Labels, NearValuesOfOneKindMergeByAddingOrReplacing) {
    struct Case {
        ValueMode mode;
        const char* text;
    };
    for (const Case& c : {Case{ValueMode::Add, "+2"}, Case{ValueMode::Replace, "+1"}}) {
        FlyingLabel* first = labels->SpawnLabel(1, Vector3(1, 0, 2), LabelKind::Coin, c.mode);
        FlyingLabel* second = labels->SpawnLabel(1, Vector3(1.3f, 0.3f, 2), LabelKind::Coin, c.mode);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first, second) << "closer than 0.75 on x and y";
        EXPECT_EQ(first->Text(), c.text);
        EXPECT_EQ(labels->VisibleCount(), 1);
        // Far away, or of another kind, it is a label of its own.
        EXPECT_NE(labels->SpawnLabel(1, Vector3(3, 0, 2), LabelKind::Coin, c.mode), first);
        // The same spot as the first label, so the kind alone keeps the two apart.
        EXPECT_NE(labels->SpawnLabel(1, Vector3(1, 0, 2), LabelKind::Default, c.mode), first);
        // Outlasts the label's second of life and its fade. Labels still showing would merge with
        // those of the next mode and change its texts and counts.
        Wait(2.5f);
        EXPECT_EQ(labels->VisibleCount(), 0);
    }
}

TEST_F(Labels, ALabelRisesForItsLifeThenFadesAndLeavesTheEngine) {
    FlyingLabel* label = labels->SpawnLabel("Full!", Vector3(0.0f), LabelKind::Default);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text(), "Full!");
    EXPECT_EQ(label->transform()->localPosition(), WorldToUi::Convert(Vector3(0.0f)));
    EXPECT_TRUE(label->Entity()->IsAddedToEngine());
    const float y0 = label->transform()->localPosition().y;
    // At 60 pixels a second, half a second gives the 30 pixels expected below; the tolerance
    // allows for whole frames.
    Wait(0.5f);
    EXPECT_NEAR(label->transform()->localPosition().y - y0, 30.0f, 2.0f) << "60 pixels a second";
    EXPECT_FALSE(label->IsFree());
    // 1.1 s in all. A label becomes free when its life ends but stays visible until the fade is
    // done, so the two states must be checked separately.
    Wait(0.6f);
    EXPECT_TRUE(label->IsFree()) << "its second of life is over";
    EXPECT_TRUE(label->IsVisible()) << "still fading";
    Wait(1.1f);
    EXPECT_FALSE(label->IsVisible());
    EXPECT_FALSE(label->gameObject()->activeSelf());
    EXPECT_FALSE(label->Entity()->IsAddedToEngine());
}

TEST_F(Labels, AKindWithoutLabelsIsReportedAndShowsNothing) {
    // The result is null for a kind that has no labels, so callers must test it before using the
    // label.
    EXPECT_EQ(labels->SpawnLabel(5, Vector3(0.0f), "Gems"), nullptr);
    EXPECT_TRUE(problems->Has("Can't spawn label `Gems`")) << problems->All();
    EXPECT_EQ(labels->VisibleCount(), 0);
}

TEST_F(Feedback, TheCashBarRollsToANewValueAndLandsExactlyOnIt) {
    CashBar* bar = hud->View()->cashBar.Get();
    hud->Show();
    hud->ShowCashBar(true);
    // SetCashValue puts the number up at once, whereas SetCash rolls towards it. Starting from a
    // known 0 gives the roll its full length.
    hud->SetCashValue(0);
    EXPECT_EQ(bar->label->text, "0");
    hud->SetCash(100.0f);
    std::set<std::string> shown;
    // The frame limit turns an animation that never ends into a failed check instead of a hanging
    // test.
    for (int i = 0; i < 300 && bar->IsAnimating(); ++i) {
        Frame();
        shown.insert(bar->label->text);
    }
    EXPECT_FALSE(bar->IsAnimating());
    EXPECT_EQ(bar->label->text, "100");
    EXPECT_GT(shown.size(), 5u) << "the digits roll";
    EXPECT_FLOAT_EQ(hud->DisplayedCash(), 100.0f);
    // A change below the threshold starts nothing.
    hud->SetCash(100.000001f);
    EXPECT_FALSE(bar->IsAnimating());
}

TEST_F(Feedback, TheCashBarSlidesInAndOutOfTheTop) {
    CashBar* bar = hud->View()->cashBar.Get();
    hud->Show();
    EXPECT_FALSE(bar->gameObject()->activeSelf()) << "hidden until a reward is counted in";
    hud->ShowCashBar(true);
    EXPECT_TRUE(bar->gameObject()->activeSelf());
    // Checked before any frame has run: the call itself activates the bar and places it 60 above
    // its resting point, so it does not flash at the final position first.
    EXPECT_EQ(bar->container->transform()->localPosition(), Vector3(0, 60, 0));
    Wait(0.3f);
    EXPECT_EQ(bar->container->transform()->localPosition(), Vector3(0.0f));
    EXPECT_FLOAT_EQ(bar->container->alpha(), 1.0f);
    hud->ShowCashBar(false);
    Wait(0.3f);
    // The object is switched off when the slide out is over, not at the call, or the movement
    // would never be seen.
    EXPECT_FALSE(bar->gameObject()->activeSelf());
}

TEST_F(Feedback, APlayersLowBarBlinksAndAnEnemysNeverDoes) {
    bars->Show();
    struct Case {
        HealthBarKind kind;
        float value;
        bool blinks;
    };
    // Blinking takes both conditions, the player's kind and a low value. Each of the other two
    // cases changes just one of them.
    const Case cases[] = {{HealthBarKind::Player, 0.15f, true},
                          {HealthBarKind::Player, 0.5f, false},
                          {HealthBarKind::Enemy, 0.15f, false}};
    for (const Case& c : cases) {
        const int index = bars->RequestBar(c.kind);
        HealthBarItem* bar = bars->Bar(index);
        ASSERT_NE(bar, nullptr);
        bars->UpdateBar(index, c.value, Vector3(0.0f));
        EXPECT_EQ(bar->IsBlinking(), c.blinks);
        // Colours are stored as text because a set needs an ordering. More than one distinct entry
        // over 40 frames means the background is changing.
        std::set<std::string> colours;
        for (int i = 0; i < 40; ++i) {
            Frame();
            const Color col = bar->background->color;
            colours.insert(std::to_string(col.r) + "," + std::to_string(col.g));
        }
        EXPECT_EQ(colours.size() > 1, c.blinks);
        // The fill shows the value at once; the trail has run down to it.
        EXPECT_FLOAT_EQ(bar->fill->width, 16.0f + std::nearbyint(168.0f * c.value));
        EXPECT_FLOAT_EQ(bar->previousFill->width, bar->fill->width);
        EXPECT_EQ(bar->fill->spriteName,
                  c.kind == HealthBarKind::Player ? "hb_fill_player" : "hb_fill_enemy");
        // Released in every round, so the next request reuses the same bar whatever its kind. That
        // is why the count after the loop is 1.
        bars->ReleaseBar(index);
    }
    EXPECT_EQ(bars->BarCount(), 1) << "a released bar is handed out again";
    // An index that was never handed out is ignored.
    bars->ReleaseBar(99);
}

TEST_F(Feedback, TheTrailRunsDownOverTheFillDuration) {
    bars->Show();
    const int index = bars->RequestBar(HealthBarKind::Enemy);
    HealthBarItem* bar = bars->Bar(index);
    bar->fillCurve = AnimationCurve::Linear(0, 0, 1, 1);
    bar->SetValue(0.5f);
    EXPECT_FLOAT_EQ(bar->fill->width, 16.0f + 84.0f);
    // Half of the 0.25 s run. The trail goes from 168 down to 84, so its midpoint is 126, plus the
    // fixed 16.
    Wait(0.125f);
    EXPECT_NEAR(bar->previousFill->width, 16.0f + 126.0f, 3.0f);
    Wait(0.2f);
    EXPECT_FLOAT_EQ(bar->previousFill->width, 16.0f + 84.0f);
}

TEST_F(Feedback, TheNeedlesFactorIsTheZoneUnderIt) {
    RollerEnlarger* roller = debriefing->View()->roller.Get();
    // The zone sizes add up to the needle's 80 degrees and are laid out from the lower end: 0 to
    // 30, 30 to 50 and 50 to 80. Time 0.8125 is 65 degrees along, which falls in the third zone
    // and gives factor 3.
    roller->factors = {{30, 1}, {20, 2}, {30, 3}};
    roller->curve = AnimationCurve();
    struct Case {
        float time;
        float factor;
    };
    // lower -40, upper 40: time 0.5 is 0 degrees, 40 from the lower end: the second zone.
    const Case cases[] = {{0.5f, 2.0f}, {0.0f, 1.0f}, {1.0f, 3.0f}, {0.8125f, 3.0f}};
    for (const Case& c : cases) {
        roller->SetTime(c.time);
        EXPECT_FLOAT_EQ(roller->GetFactor(), c.factor) << c.time;
    }
    // A single zone covers the first 10 degrees, and time 1 is 80 along. With no zone under the
    // needle the factor is 1, so a reward multiplied by it stays as it was.
    roller->factors = {{10, 4}};
    roller->SetTime(1.0f);
    EXPECT_FLOAT_EQ(roller->GetFactor(), 1.0f) << "outside every zone";
    roller->Reset();
    EXPECT_FLOAT_EQ(roller->Time(), 0.5f);
    EXPECT_NEAR(roller->pivot->localEulerAngles().z, 0.0f, 1e-3f);
}

TEST_F(Feedback, TheNeedleSwingsUpAndDownUntilStopped) {
    RollerEnlarger* roller = debriefing->View()->roller.Get();
    roller->animationSpeed = 2.0f;
    roller->curve = AnimationCurve();
    roller->Reset();
    roller->Animate(true);
    roller->Animate(true);  // once
    float highest = 0.0f, lowest = 1.0f;
    for (int i = 0; i < 120; ++i) {
        Frame();
        highest = std::max(highest, roller->Time());
        lowest = std::min(lowest, roller->Time());
    }
    // Exact values, not near ones: the swing is held at 0 and 1 where it turns, so no frame shows
    // the needle beyond its ends.
    EXPECT_FLOAT_EQ(highest, 1.0f);
    EXPECT_FLOAT_EQ(lowest, 0.0f);
    roller->Animate(false);
    // Stopping leaves the needle where it is, without returning it to the middle, so the factor
    // under it stays the one the player stopped on.
    const float stopped = roller->Time();
    Wait(0.2f);
    EXPECT_FLOAT_EQ(roller->Time(), stopped);
}

TEST_F(Feedback, TheLevelBarFillsBetweenItsEndsAndTheRollerTravelsAlong) {
    LevelProgress* bar = hud->View()->levelProgress.Get();
    struct Case {
        float progress, fill, roller;
    };
    // Both run in a straight line with progress p: the fill is 0.125 + 0.75 * p and the roller's x
    // is 396 * p - 198. At 0.5 that gives 0.5 and 0.
    for (const Case& c : {Case{0.0f, 0.125f, -198.0f}, Case{0.5f, 0.5f, 0.0f}, Case{1.0f, 0.875f, 198.0f}}) {
        bar->SetProgressNow(c.progress);
        EXPECT_FLOAT_EQ(bar->fill->fillAmount, c.fill);
        EXPECT_FLOAT_EQ(bar->roller->transform()->localPosition().x, c.roller);
    }
    hud->Show();
    hud->ShowProgressBar(true);
    hud->SetLevels(7);
    EXPECT_EQ(bar->currentLevel->text, "7");
    EXPECT_EQ(bar->nextLevel->text, "8");
    bar->SetProgressNow(0.0f);
    // Unlike SetProgressNow, this sets a target that the shown value eases towards. The wait
    // compares with exactly 1, so the easing must land on its target and not just creep up to it.
    hud->SetProgress(1.0f);
    EXPECT_TRUE(WaitFor([&] { return bar->DisplayProgress() == 1.0f; }, 10.0f)) << "eases towards its target";
}

TEST_F(Labels, AWorldPointLandsWhereTheCameraSeesIt) {
    // The camera looks at the origin: it shows at the centre of the UI; the UI is 896 wide on 720 x 1440.
    EXPECT_NEAR(glm::length(WorldToUi::Convert(Vector3(0.0f))), 0.0f, 0.5f);
    // The screen changes shape while the camera stays put, so the centre must stay the centre and
    // the conversion has to use the current size.
    Screen::SetSize(720, 1440);
    const Vector3 p = WorldToUi::Convert(Vector3(0.0f));
    EXPECT_NEAR(p.x, 0.0f, 0.5f);
    const Vector3 right = WorldToUi::Convert(Vector3(1.0f, 0.0f, 0.0f));
    // The camera is not turned sideways, so world x grows to the right in the UI. The sign is
    // enough here; the distance depends on the lens.
    EXPECT_GT(right.x, 0.0f);
}

}  // namespace

namespace {

TEST_F(Labels, AHurtOwnerCarriesABarThatFollowsItAndGoesWhenItIsWhole) {
    bars->Show();
    GameObject* owner = GameObject::Create("Crate");
    owner->transform()->SetPosition(Vector3(1, 0, 2));
    auto* follower = owner->AddComponent<HealthBarFollower>();
    // Current health first, then the maximum. Full health asks for no bar, so unhurt owners take
    // none from the view.
    follower->SetHealth(3.0f, 3.0f);
    EXPECT_EQ(follower->BarIndex(), -1) << "a whole owner shows no bar";
    follower->SetHealth(1.0f, 3.0f);
    // Must hold before the bar is fetched, because -1 stands for no bar.
    ASSERT_GE(follower->BarIndex(), 0);
    HealthBarItem* bar = bars->Bar(follower->BarIndex());
    EXPECT_NEAR(bar->Value(), 1.0f / 3.0f, 1e-5f);
    EXPECT_EQ(bar->Kind(), HealthBarKind::Enemy);
    owner->transform()->SetPosition(Vector3(-1, 0, 2));
    // The new place is picked up on the next frame, not when the owner moves.
    Frame();
    EXPECT_EQ(bar->transform()->localPosition(), WorldToUi::Convert(Vector3(-1, 2.3f, 2)))
        << "2.3 m above it";
    follower->SetHealth(3.0f, 3.0f);
    // Healing gives the bar back straight away: the follower forgets its index and the bar's
    // object is switched off.
    EXPECT_EQ(follower->BarIndex(), -1);
    EXPECT_FALSE(bar->gameObject()->activeSelf());
    // Hurt again, then gone: its bar goes back for the next owner.
    follower->SetHealth(2.0f, 3.0f);
    EXPECT_TRUE(bar->gameObject()->activeSelf()) << "the same bar is handed out again";
    // The bar belongs to the view, not to the owner, so it can still be read after the owner is
    // destroyed; the follower hands it back as it goes.
    World::Current().DestroyImmediate(owner);
    EXPECT_FALSE(bar->gameObject()->activeSelf());
}

}  // namespace
