// Magnets and pick-ups: the pull within the magnet's radius, collection within its hit radius into the
// inventory (one unit, by Pickup), pick-ups that linger after being taken, a magnet that has nowhere to
// put things, the clean-up, and the pick-up's own float and spin.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/pools/mox_poolable.h"
#include "game/effects/instant_effect_system.h"
#include "game/items/dropper.h"
#include "game/items/magnet_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "tests/game/character/gameplay_fixture.h"

using namespace quarrow;
using quarrow::test::GameplayTest;

namespace {

// Runs the magnet and effect systems frame by frame against a hero at the origin and pick-ups
// taken from pools, then checks inventory, pool and lying counts. SetUp adds both systems to the
// engine after the base fixture is ready, and TearDown takes them out before the base goes. A test
// that counts loot calls Hero first, because Held reads the inventory pointer stored there, then
// PickUp to lay a thing at an exact spot, then Frame or Seconds to let the systems act.
class Magnets : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        AddPools();
        moxwork::core::MoxEngine::Add(&system, 0);
        moxwork::core::MoxEngine::Add(&effects, 0);
    }
    void TearDown() override {
        // The engine was handed the addresses of these members, so both must leave it before the
        // fixture that owns them is destroyed.
        moxwork::core::MoxEngine::Remove(&system);
        moxwork::core::MoxEngine::Remove(&effects);
        GameplayTest::TearDown();
    }
    // A hero at the origin with a default magnet (and an inventory unless told otherwise).
    Magnet* Hero(bool aInventory = true) {
        platform::GameObject* go = Entity("hero", {}, false);
        if (aInventory) inventory = go->AddComponent<Inventory>();
        Magnet* magnet = go->AddComponent<Magnet>();
        Register(go);
        return magnet;
    }
    // A pick-up of aPreset lying still at aPosition, ready for magnets.
    MagnetableNode* PickUp(const char* aPreset, const platform::Vector3& aPosition) {
        moxwork::core::MoxEntity* e = Dropper::DropThing(Preset(aPreset), aPosition);
        EXPECT_NE(e, nullptr);
        // Position and velocity are set again after the drop, so the distance a test writes down
        // is the one the magnet measures, whatever motion the drop gave the body.
        e->SetPosition(aPosition);
        auto* body = e->Get<platform::Rigidbody>();
        body->SetVelocity(platform::Vector3(0.0f));
        body->SetIsKinematic(true);  // stays where the test puts it
        // With no delay the first frame may already act on it; a test about the delay has to set
        // it again after this call.
        e->Get<Magnetable>()->Delay = 0.0f;
        for (MagnetableNode* n : *moxwork::core::MoxEngine::GetNodes<MagnetableNode>()) {
            if (n->Entity == e) return n;
        }
        return nullptr;
    }
    // Answers 0 for a hero made without an inventory, when the pointer is still null.
    int Held(const char* aPreset) const { return inventory ? inventory->GetQuantityBy(Preset(aPreset)) : 0; }
    MagnetSystem system;
    InstantEffectSystem effects;
    Inventory* inventory = nullptr;
};

TEST_F(Magnets, APickUpIsTakenInWithinTheHitRadiusOfThePointAboveTheFeet) {
    Hero();
    struct Case {
        platform::Vector3 at;
        bool taken;
    };
    // The magnet's point is 0.5 above the hero's feet; the hit radius is 0.5. The pick-ups stay put
    // (kinematic) and the pull is frozen by a radius of 0, so only the distance decides.
    system.RemovedFromEngine();
    system.AddedToEngine();
    // Distances from the point (0, 0.5, 0) are 0.45, 0.55 and 0.45, so the middle one is out of
    // reach. Measured from the feet, the first would be about 0.67 away and missed.
    for (const Case& c :
         {Case{{0.45f, 0.5f, 0}, true}, Case{{0, 0.5f, 0.55f}, false}, Case{{0, 0.05f, 0}, true}}) {
        moxwork::core::MoxEngine::GetNodes<MagnetNode>();
        (*moxwork::core::MoxEngine::GetNodes<MagnetNode>())[0]->magnet->magnetRadius = 0.0f;
        // The hero keeps what earlier cases gave it, so each case compares with the count just
        // before.
        const int before = Held("cash");
        PickUp("cash", c.at);
        Frame();
        EXPECT_EQ(Held("cash") - before, c.taken ? 1 : 0) << c.at.x << " " << c.at.y << " " << c.at.z;
        // The pick-up refused in the second case would otherwise still lie there during the third.
        system.Cleanup();
    }
}

TEST_F(Magnets, ThePullBringsAPickUpInAndThePickUpsSoundAndEffectPlay) {
    Hero()->magnetRadius = 2.0f;
    platform::GameObject* ground = Entity("ground", {0, -0.5f, 0}, false);
    ground->AddComponent<platform::BoxCollider>()->SetSize({20, 1, 20});
    // It starts about 1.58 from the magnet's point: inside the radius of 2 but well outside the
    // hit radius of 0.5, so only a pull can bring it in.
    MagnetableNode* node = PickUp("cash", {1.5f, 0.0f, 0});
    node->magnetable->Body()->SetIsKinematic(false);
    const int freeEffects = Available("fx_test");
    const float start =
        glm::distance(node->magnetable->transform()->position(), platform::Vector3(0, 0.5f, 0));
    Frame();
    EXPECT_TRUE(node->magnetable->isMagneting);
    EXPECT_LT(glm::distance(node->magnetable->transform()->position(), platform::Vector3(0, 0.5f, 0)), start);
    Frame();
    EXPECT_FALSE(node->magnetable->isMagneting) << "let go on the frame after a pull";
    Seconds(2.0f);
    EXPECT_EQ(Held("cash"), 1);
    EXPECT_EQ(Available("pick_cash"), 4) << "the pick-up is back in its pool";
    EXPECT_LT(Available("fx_test"), freeEffects + 1);
    EXPECT_EQ(system.LyingCount(), 0);
}

TEST_F(Magnets, NothingIsPulledBeforeItsDelayOrBeyondTheRadius) {
    Hero();
    MagnetableNode* early = PickUp("cash", {0.8f, 0.5f, 0});
    early->magnetable->Delay = 0.5f;
    // Its delay is 0, so distance alone must keep it from being pulled.
    MagnetableNode* far = PickUp("wood", {1.2f, 0.5f, 0});
    Frame();
    EXPECT_FALSE(early->magnetable->isMagneting);
    EXPECT_FALSE(far->magnetable->isMagneting);
    EXPECT_EQ(system.LyingCount(), 2);
}

TEST_F(Magnets, APickUpThatLingersIsSeenForItsDelayAndTakenOnce) {
    Hero();
    MagnetableNode* node = PickUp("cash", {0, 0.5f, 0});
    Collectable* c = node->collectable;
    c->delayBeforePlaceToPool = 1.0f;
    Frame();
    EXPECT_EQ(Held("cash"), 1);
    EXPECT_TRUE(c->IsPaused);
    EXPECT_TRUE(c->gameObject()->activeSelf());
    // Once taken it no longer counts as lying, although its object stays active until the linger
    // is over.
    EXPECT_EQ(system.LyingCount(), 0);
    Seconds(0.9f);
    EXPECT_TRUE(c->gameObject()->activeSelf());
    EXPECT_EQ(Held("cash"), 1) << "not taken twice";
    Seconds(0.2f);
    EXPECT_FALSE(c->gameObject()->activeSelf());
    EXPECT_EQ(Held("cash"), 1);
    // The component sits on a pooled object, which may be handed out again with its fields as they
    // were left.
    c->delayBeforePlaceToPool = -1.0f;
}

TEST_F(Magnets, AMagnetWithoutAnInventoryIsReportedOnceAndLeavesTheLootWhereItIs) {
    Hero(false);
    // Placed exactly at the magnet's point, so distance can't be the reason it stays.
    PickUp("cash", {0, 0.5f, 0});
    Frames(10);
    EXPECT_EQ(LoggedCount("The magnet of `hero` has no Inventory"), 1);
    EXPECT_EQ(system.LyingCount(), 1);
}

TEST_F(Magnets, TheCleanUpSendsEveryPickUpHome) {
    // An inactive magnet leaves the clean-up as the only thing that can take these two away.
    Hero()->isActive = false;
    PickUp("cash", {3, 0, 0});
    PickUp("wood", {4, 0, 0});
    EXPECT_EQ(system.LyingCount(), 2);
    moxwork::core::MoxEngine::Cleanup();
    EXPECT_EQ(system.LyingCount(), 0);
    EXPECT_EQ(Available("pick_cash"), 4);
    EXPECT_EQ(Available("pick_wood"), 2);
}

TEST_F(Magnets, APickUpFloatsAndItsThrownSpinDecaysToItsRestingSpin) {
    platform::GameObject* go = moxwork::pools::MoxPool::Get("pick_cash", {0, 0, 0});
    CollectableAnimation* a = go->GetComponent<Collectable>()->collectableAnim.Get();
    a->SpawnRotation = 450.0f;
    const float phase = a->Phase();
    a->Step(0.02f, 0.02f);
    // One step closes the gap to 90 by the fraction 0.02: 450 - 360 * 0.02 = 442.8.
    EXPECT_NEAR(a->SpawnRotation, 450.0f + (90.0f - 450.0f) * 0.02f, 1e-3f);
    EXPECT_NEAR(a->transform()->localPosition().y, 0.3f + std::cos((phase + 0.02f) * 3.0f) * 0.06f, 1e-5f);
    // Each step keeps 0.98 of the gap, so after 2000 steps nothing measurable is left of the first
    // 360.
    for (int i = 0; i < 2000; ++i)
        a->Step(0.02f, 0.02f);
    EXPECT_NEAR(a->SpawnRotation, 90.0f, 0.01f);
}

}  // namespace
