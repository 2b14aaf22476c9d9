// Visual states: the stage picked from health, a piece sliding per stage change with its effect, sound
// and one loot unit, the spill and removal at the last stage, and the broken set-ups that must not lose
// loot.
#include <gtest/gtest.h>

#include "framework/pools/mox_poolable.h"
#include "game/character/damage_system.h"
#include "game/effects/instant_effect_system.h"
#include "game/effects/instant_sound_system.h"
#include "game/items/action_list.h"
#include "game/items/drop_system.h"
#include "game/items/eliminate_system.h"
#include "game/items/interactive_behaviour.h"
#include "game/items/magnet_system.h"
#include "game/items/visual_state_system.h"
#include "platform/assets/instantiate.h"
#include "tests/game/character/gameplay_fixture.h"

using namespace quarrow;
using quarrow::test::GameplayTest;

namespace {

// A wired target that remembers who called it and on which port.
class CallRecorder : public InteractiveBehaviour {
    QUARROW_TYPE(CallRecorder, InteractiveBehaviour)
public:
    // Stores the call as "caller:port", with "none" for a null caller, and ignores the last
    // argument.
    bool CallAction(platform::GameObject* aCaller, std::string_view aPort, std::string_view) override {
        calls.push_back((aCaller ? aCaller->name() : std::string("none")) + ":" + std::string(aPort));
        return true;
    }
    std::vector<std::string> calls;
};

// Puts seven systems in the engine so that a change of health can run through to stages, droppers
// and thrown pick-ups. Crate must come first in a test that uses Hit or Y, because it fills the
// state, health and loot pointers; calling it again points them at the newest crate.
class Stages : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        AddPools();
        for (moxwork::core::ISystem* s : std::initializer_list<moxwork::core::ISystem*>{
                 &magnets, &sounds, &effects, &drops, &damage, &visual, &eliminate})
            moxwork::core::MoxEngine::Add(s, 0);
    }
    void TearDown() override {
        // The engine holds pointers to the fixture's members, so they're removed before the base
        // tears down and the members are destroyed.
        for (moxwork::core::ISystem* s : std::initializer_list<moxwork::core::ISystem*>{
                 &magnets, &sounds, &effects, &drops, &damage, &visual, &eliminate})
            moxwork::core::MoxEngine::Remove(s);
        GameplayTest::TearDown();
    }
    platform::GameObject* Crate(const char* aPrefab = "Props/crate") {
        // The fixed name matters: the log messages and the recorded caller are compared with it.
        platform::GameObject* go = platform::Instantiate(aPrefab, nullptr, "L1_Crate_1");
        EXPECT_NE(go, nullptr);
        Register(go);
        state = go->GetComponent<VisualState>();
        health = go->GetComponent<Health>();
        loot = go->GetComponent<Inventory>();
        return go;
    }
    // Writes the health directly, passing by the damage system, so a stage test doesn't depend on
    // how hits are received.
    void Hit() { health->SetValue(health->Value() - 1.0f); }
    float Y(const char* aPiece) const {
        return state->gameObject()->transform()->Find(aPiece)->localPosition().y;
    }
    // Loot thrown so far (pick-ups out of their pool, whether still flying or lying).
    int CashOut() const {
        auto* c = moxwork::pools::MoxPool::GetContainer("pick_cash");
        return c->GrowCount - c->AvailableCount();
    }
    // Counts droppers the way CashOut counts pick-ups: those the pool has made, less those
    // available.
    int DroppersOut() const {
        auto* c = moxwork::pools::MoxPool::GetContainer(Dropper::kPoolName);
        return c->GrowCount - c->AvailableCount();
    }

    MagnetSystem magnets;
    InstantSoundSystem sounds;
    InstantEffectSystem effects;
    DropSystem drops;
    DamageSystem damage;
    VisualStateSystem visual;
    EliminateSystem eliminate;
    VisualState* state = nullptr;
    Health* health = nullptr;
    Inventory* loot = nullptr;
};

TEST_F(Stages, TheStageFollowsTheHealthFraction) {
    struct Case {
        float value, total;
        int stages, stage;
    };
    // Health of -1, or of 5 out of 4, still gives the first or last valid index. A sliver of 0.1
    // out of 2 is already stage 0, so that stage doesn't need health to reach zero.
    const Case cases[] = {{2, 2, 3, 2}, {1, 2, 3, 1}, {0, 2, 3, 0}, {-1, 2, 3, 0}, {0.1f, 2, 3, 0},
                          {3, 3, 4, 3}, {2, 3, 4, 2}, {4, 4, 5, 4}, {1, 4, 5, 1},  {5, 4, 5, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(VisualState::StageFor(c.value, c.total, c.stages), c.stage) << c.value << "/" << c.total;
}

TEST_F(Stages, TheFirstLookSnapsWithoutEffectSoundOrDrop) {
    platform::GameObject* crate = Crate();
    // Moved off its place on purpose: one frame must bring it from 1 to 0.36, which a gradual
    // slide would not do.
    crate->transform()->Find("Body")->SetLocalPosition({0, 1, 0});
    const int effectsFree = Available("fx_test");
    const int soundsFree = Available("snd_test");
    Frame();
    EXPECT_EQ(state->PrevFrame, 2);
    EXPECT_FLOAT_EQ(Y("Body"), 0.36f);
    EXPECT_EQ(Available("fx_test"), effectsFree);
    EXPECT_EQ(Available("snd_test"), soundsFree);
    EXPECT_EQ(DroppersOut(), 0);
}

TEST_F(Stages, EachHitChangesTheStageAndThrowsOneUnitThenTheCrateSpillsAndGoes) {
    platform::GameObject* crate = Crate();
    Frame();
    // Read after the first frame, so that only what the hits cause is counted.
    const int effectsFree = Available("fx_test");
    const int soundsFree = Available("snd_test");

    Hit();  // 1 of 2: stage 1, the lid sinks
    Frame();
    EXPECT_EQ(state->PrevFrame, 1);
    EXPECT_EQ(Available("fx_test"), effectsFree - 1) << "StateChanged effect";
    EXPECT_EQ(Available("snd_test"), soundsFree - 1) << "StateChanged sound";
    EXPECT_EQ(loot->GetQuantityBy(Preset("cash")), 3) << "one unit went to a dropper";
    EXPECT_GT(Y("Lid"), -3.0f) << "it slides";
    // Long enough for the slide to finish, so the lid can be compared with its exact resting
    // height.
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(Y("Lid"), -3.0f);
    EXPECT_TRUE(crate->activeSelf());

    Hit();  // 2 of 2: stage 0, the body sinks, then the rest comes out and the crate goes
    Frame();
    EXPECT_EQ(state->PrevFrame, 0);
    // The crate began with four units: one left at each stage change, and the last two wait for
    // the spill.
    EXPECT_EQ(loot->GetQuantityBy(Preset("cash")), 2);
    EXPECT_TRUE(crate->activeSelf()) << "it waits for its last stage to show";
    Seconds(0.3f);
    EXPECT_FALSE(crate->activeSelf());
    EXPECT_FALSE(crate->GetComponent<moxwork::core::MoxEntity>()->IsAddedToEngine());
    EXPECT_TRUE(state->IsFinished);
    Seconds(1.0f);
    // Two stage units at chance 0.75 each, then the two left for sure.
    EXPECT_GE(CashOut(), 2);
    EXPECT_LE(CashOut(), 4);
    EXPECT_EQ(DroppersOut(), 0) << "the droppers are back in their pool";
}

TEST_F(Stages, AGoneObjectRunsItsActionListAtOnceAsTheCaller) {
    platform::GameObject* crate = Crate();
    auto* tutorial = Entity("L1_Tut_HL_Crates")->AddComponent<CallRecorder>();
    auto* actions = crate->AddComponent<ActionList>();
    ActionItem retire;
    retire.target = tutorial;
    retire.port = "Hide";
    retire.delay = 5.0f;  // run at once: delays are not waited for
    actions->list.push_back(retire);
    Frame();
    // Two hits with no frame between them take the health from 2 to 0, so the stage jumps straight
    // from 2 to 0.
    Hit();
    Hit();
    Seconds(0.2f);
    EXPECT_TRUE(tutorial->calls.empty()) << "not while the crate still stands";
    // The two waits add up to 0.4 s, past the end of the last slide but far short of the item's
    // delay of 5 s.
    Seconds(0.2f);
    EXPECT_EQ(tutorial->calls, (std::vector<std::string>{"L1_Crate_1:Hide"}));
}

TEST_F(Stages, StageUnitsComeOutAtThreeInFour) {
    int thrown = 0;
    // Each run throws at most one stage unit, so 60 runs at 0.75 should give about 45. The bounds
    // of 35 and 55 lie about three standard deviations (3.35 each) away, which makes a chance
    // failure rare.
    for (int run = 0; run < 60; ++run) {
        Crate();
        Frame();
        Hit();
        Seconds(0.2f);
        thrown += CashOut();
        // Pick-ups go home before the next run; otherwise CashOut would count them again and the
        // pool would run low.
        magnets.Cleanup();
        platform::World::Current().DestroyImmediate(state->gameObject());
    }
    EXPECT_GT(thrown, 35);
    EXPECT_LT(thrown, 55);
}

TEST_F(Stages, WithoutDropLootTheStagesChangeAndNothingIsThrown) {
    platform::GameObject* crate = Crate();
    // Set before the first frame, so no stage change can take a unit out. All four must still be
    // in the inventory after the crate has gone.
    loot->dropLoot = false;
    Frame();
    Hit();
    Hit();
    Frame();
    Seconds(1.0f);
    EXPECT_FALSE(crate->activeSelf());
    EXPECT_EQ(CashOut(), 0);
    EXPECT_EQ(loot->GetQuantityBy(Preset("cash")), 4);
}

TEST_F(Stages, AShortStageListIsReportedOnceAndTheLootStillComesOut) {
    platform::GameObject* crate = Crate("Props/short_crate");
    // Several frames with the same mismatch show that the report isn't repeated.
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(LoggedCount("The visual state of `L1_Crate_1` has 2 stages for a health of 2"), 1);
    Hit();  // 1 of 2: still stage 1 of 2, no change, no drop
    Frame();
    EXPECT_EQ(state->PrevFrame, 1);
    Hit();
    Seconds(1.5f);
    EXPECT_FALSE(crate->activeSelf());
    EXPECT_GE(CashOut(), 3) << "the stage unit (3 in 4) and the three left";
    EXPECT_LE(CashOut(), 4);
    // Matches a shorter text than the check above, so a different report about this crate's visual
    // state would be counted too.
    EXPECT_EQ(LoggedCount("The visual state of `L1_Crate_1`"), 1);
}

TEST_F(Stages, WithNoDropperFreeTheCrateWaitsSoItsLootIsNotLost) {
    // The dropper pool holds 2 and may grow to 3: take them all.
    std::vector<platform::GameObject*> held;
    // Get returns null once the pool can neither supply nor grow, which ends the loop.
    while (platform::GameObject* d = moxwork::pools::MoxPool::Get(Dropper::kPoolName))
        held.push_back(d);
    ASSERT_EQ(held.size(), 3u);
    platform::GameObject* crate = Crate();
    Frame();
    Hit();
    Hit();
    Seconds(1.0f);
    EXPECT_TRUE(crate->activeSelf()) << "still there, at its last stage";
    EXPECT_EQ(loot->GetQuantityBy(Preset("cash")), 4) << "no unit went anywhere";
    // One returned dropper is enough to end the wait.
    held.back()->GetComponent<moxwork::pools::MoxPoolable>()->ReturnToPool();
    Seconds(1.0f);
    EXPECT_FALSE(crate->activeSelf());
    // Exactly four, not three or four: no stage unit was risked at the 0.75 chance, so everything
    // came out in the certain spill.
    EXPECT_EQ(CashOut(), 4);
}

TEST_F(Stages, AHitFromTheRaysGoesThroughDamageToTheStage) {
    Crate();
    Frame();
    auto* receiver = state->GetComponent<MeleeAttackReceiver>();
    platform::GameObject* hero = Entity("hero");
    auto* heroHealth = hero->AddComponent<Health>();
    // The hit takes its strength from the attacker's Health: 1 off the crate's 2 leaves 1, which
    // is stage 1 of three.
    heroHealth->damage = 1.0f;
    receiver->ApplyHit({0, 0.5f, 0}, heroHealth);
    // Two frames give the hit time to become lost health and the new health time to become a
    // stage.
    Frame();
    Frame();
    EXPECT_EQ(health->Value(), 1.0f);
    EXPECT_EQ(state->PrevFrame, 1);
}

}  // namespace
