// Instant effects: made through a preset from their pools, counted down by their system, returned
// with their entities leaving the engine; broken set-ups reported; nothing allocated once warm.
#include <gtest/gtest.h>

#include "framework/core/mox_entity.h"
#include "game/effects/instant_effect.h"
#include "game/effects/instant_effect_node.h"
#include "platform/render/particle_system.h"
#include "tests/game/effects/effects_fixture.h"
#include "tests/support/alloc_counter.h"

using namespace quarrow;
using moxwork::core::MoxEngine;
using moxwork::pools::MoxPool;

namespace {

// Follows instant effects from Make through play to their return. The preset turns an id into a
// pool name, takes a copy from that pool and plays it; its entity then joins the engine and
// appears in the node list. The effect system counts it down as frames run and sends it back,
// which removes the entity again. Tests therefore watch three things together: the pool's
// available count, the node list and the effect's own state. Time moves only through Frame and
// Frames, so nothing ends between two calls.
class InstantEffects : public test::EffectsTest {
protected:
    void SetUp() override {
        EffectsTest::SetUp();
        AddPools("Data/effects_pool");
        platform::GameObject* holder = platform::Instantiate("Presets/feedback");
        ASSERT_NE(holder, nullptr);
        preset = holder->GetComponent<EffectPreset>();
        // The list is fetched once and stays current as entities join and leave, so the tests can
        // keep this pointer.
        nodes = MoxEngine::GetNodes<InstantEffectNode>();
    }
    // The effects out of their pools, as the system sees them.
    std::vector<InstantEffect*> Out() const {
        // A copy of the list at this moment. Its pointers remain usable after an effect ends,
        // because effects go back to their pool and are not destroyed.
        std::vector<InstantEffect*> out;
        for (int i = 0; i < nodes->Count(); ++i)
            out.push_back((*nodes)[i]->instantEffect);
        return out;
    }
    EffectPreset* preset = nullptr;
    moxwork::core::MoxNodeList<InstantEffectNode>* nodes = nullptr;
};

TEST_F(InstantEffects, TheFirstItemOfAnIdNamesThePool) {
    EXPECT_EQ(preset->Get(EffectId::Hit), "fx_short");  // the later Hit item is never used
    EXPECT_EQ(preset->Get(EffectId::StateChanged), "fx_zero");
    EXPECT_FALSE(preset->Get(EffectId::Explosion).has_value());
}

TEST_F(InstantEffects, EveryCopyIsPooledAsleepAndUnregistered) {
    EXPECT_EQ(Available("fx_short"), 2);
    EXPECT_EQ(nodes->Count(), 0);
    EXPECT_TRUE(MoxEngine::Entities().empty());
    EXPECT_TRUE(problems->lines().empty()) << problems->All();
}

TEST_F(InstantEffects, TwoMakesInOneFramePlayTwoPooledEffects) {
    EXPECT_TRUE(preset->Make(EffectId::Hit, {1, 0, 2}));
    EXPECT_TRUE(preset->Make(EffectId::Hit, {5, 0, 6}));
    const std::vector<InstantEffect*> out = Out();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_NE(out[0], out[1]);
    for (InstantEffect* fx : out) {
        EXPECT_TRUE(fx->IsPlaying());
        EXPECT_TRUE(fx->gameObject()->activeSelf());
        EXPECT_TRUE(fx->Entity()->IsAddedToEngine());
        // The root bursts three particles and its child two, so both numbers show that each system
        // played and not just the first.
        EXPECT_EQ(fx->Particles()->particleCount(), 3);
        EXPECT_EQ(fx->transform()
                      ->GetChild(0)
                      ->gameObject()
                      ->GetComponent<platform::ParticleSystem>()
                      ->particleCount(),
                  2)
            << "the parts play with the root";
        EXPECT_FLOAT_EQ(fx->Duration(), 0.5f) << "the particle system's duration, not the authored one";
    }
    // Nodes keep the order in which the effects were made.
    EXPECT_EQ(out[0]->transform()->position(), platform::Vector3(1, 0, 2));
    EXPECT_EQ(out[1]->transform()->position(), platform::Vector3(5, 0, 6));
    // The pool held two copies and both are out, so the next Make has nothing to take.
    EXPECT_EQ(Available("fx_short"), 0);
    EXPECT_FALSE(preset->Make(EffectId::Hit)) << "an empty pool that may not grow gives nothing";
    EXPECT_EQ(MoxEngine::Entities().size(), 2u);
}

TEST_F(InstantEffects, AnEffectPlaysItsDurationThenGoesBackWithItsEntity) {
    ASSERT_TRUE(preset->Make(EffectId::Hit));
    InstantEffect* fx = Out().at(0);
    EXPECT_EQ(fx->transform()->position(), platform::Vector3(3, 0, 4)) << "Make(id) plays at the preset";
    int frames = 0;
    // The cap ends the loop if the effect never goes back. Both 0.5 and 0.125 are exact in binary,
    // so four steps reach zero without a rounding error that could cost a fifth frame.
    while (fx->gameObject()->activeSelf() && frames < 100) {
        Frame(0.125f);
        ++frames;
    }
    EXPECT_EQ(frames, 4) << "0.5 s at 0.125 s a frame";
    EXPECT_FALSE(fx->IsPlaying());
    EXPECT_FALSE(fx->IsStopped()) << "the flag is cleared as it goes back";
    EXPECT_FALSE(fx->Entity()->IsAddedToEngine());
    EXPECT_EQ(nodes->Count(), 0);
    EXPECT_TRUE(MoxEngine::Entities().empty());
    EXPECT_EQ(Available("fx_short"), 2);
    EXPECT_EQ(fx->Particles()->particleCount(), 0);
}

TEST_F(InstantEffects, AZeroSecondEffectIsReturnedOnTheNextFrame) {
    ASSERT_TRUE(preset->Make(EffectId::StateChanged, {0, 1, 0}));
    InstantEffect* fx = Out().at(0);
    // Even with no time to play, the effect is out and playing until a frame runs, since ending it
    // is left to the system.
    EXPECT_TRUE(fx->IsPlaying());
    EXPECT_EQ(Available("fx_zero"), 0);
    Frame();
    EXPECT_FALSE(fx->IsPlaying());
    EXPECT_FALSE(fx->gameObject()->activeSelf());
    EXPECT_EQ(Available("fx_zero"), 1);
    EXPECT_EQ(nodes->Count(), 0);
}

TEST_F(InstantEffects, StopEndsThePlayAndTheSystemReturnsItNextFrame) {
    ASSERT_TRUE(preset->Make(EffectId::Hit));
    InstantEffect* fx = Out().at(0);
    Frame();
    // Stop only marks the effect and drops its remaining time to zero. The copy stays out of the
    // pool until the next frame, so it is not free for another Make straight away.
    fx->Stop();
    EXPECT_TRUE(fx->IsStopped());
    EXPECT_FLOAT_EQ(fx->Duration(), 0.0f);
    EXPECT_TRUE(fx->gameObject()->activeSelf()) << "it waits for its system";
    fx->Stop();  // a second stop changes nothing
    EXPECT_TRUE(fx->IsStopped());
    Frame();
    EXPECT_FALSE(fx->gameObject()->activeSelf());
    EXPECT_EQ(Available("fx_short"), 2);
}

TEST_F(InstantEffects, PlayingAgainOnlyMovesIt) {
    ASSERT_TRUE(preset->Make(EffectId::Hit));
    InstantEffect* fx = Out().at(0);
    Frames(2, 0.1f);
    fx->Play({9, 0, 9});
    EXPECT_EQ(fx->transform()->position(), platform::Vector3(9, 0, 9));
    // Two frames of 0.1 s leave 0.3 of the 0.5 s. A restart would show 0.5 here.
    EXPECT_NEAR(fx->Duration(), 0.3f, 1e-5f) << "the time left runs on";
}

TEST_F(InstantEffects, UnmappedIdsAndBrokenTemplatesGiveNothingAndLeaveNothingOut) {
    // Checked before the broken template, while the log is still empty: an unmapped id is a quiet
    // refusal, whereas a broken template is reported.
    EXPECT_FALSE(preset->Make(EffectId::Explosion));
    EXPECT_TRUE(problems->lines().empty());
    EXPECT_FALSE(preset->Make(EffectId::Pickup)) << "fx_broken carries no InstantEffect";
    EXPECT_TRUE(Logged("fx_broken"));
    EXPECT_EQ(Available("fx_broken"), 1) << "it went straight back";
    EXPECT_TRUE(MoxEngine::Entities().empty());
}

TEST_F(InstantEffects, AnEffectTakenAnotherWayStillJoinsAndLeaves) {
    // Taking the copy straight from the pool skips Make. Joining the engine comes with leaving the
    // pool, while playing needs its own call, so the effect is registered but idle.
    auto* fx = MoxPool::Get<InstantEffect>("fx_short");
    ASSERT_NE(fx, nullptr);
    EXPECT_TRUE(fx->Entity()->IsAddedToEngine());
    EXPECT_EQ(nodes->Count(), 1);
    EXPECT_FALSE(fx->IsPlaying());
    // Returned by hand with no frame run, so the entity leaves the engine at once and not on the
    // system's next pass.
    fx->Poolable()->ReturnToPool();
    EXPECT_FALSE(fx->Entity()->IsAddedToEngine());
    EXPECT_EQ(nodes->Count(), 0);
}

TEST_F(InstantEffects, MakingAndReturningAllocatesNothingOnceWarm) {
    auto cycle = [&] {
        ASSERT_TRUE(preset->Make(EffectId::Hit, {1, 0, 1}));
        ASSERT_TRUE(preset->Make(EffectId::Hit, {2, 0, 2}));
        ASSERT_TRUE(preset->Make(EffectId::StateChanged));
        // Forty frames of a sixtieth are about 0.67 s, longer than the 0.5 s effect, so both pools
        // are full again before the next cycle takes from them.
        Frames(40);
        ASSERT_EQ(nodes->Count(), 0);
    };
    // The first runs may allocate as lists and buffers grow to size. The counter starts only after
    // them, so that it sees steady use alone.
    cycle();
    cycle();
    test::AllocationCounter counter;
    for (int i = 0; i < 10; ++i)
        cycle();
    EXPECT_EQ(counter.Count(), 0);
}

}  // namespace
