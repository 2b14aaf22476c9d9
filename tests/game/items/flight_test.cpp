// Flying copies: they home in on a moving target and land on its final position, hop on the way, carry
// their unit to the receiver (or back to the giver when the receiver is gone) and go back to their pool;
// a trash bucket shows each arrival.
#include "game/effects/effect_preset.h"
#include "game/items/trash_bucket.h"
#include "tests/game/items/flow_fixture.h"

using namespace quarrow;
using namespace quarrow::test;

namespace {

// Steps flights of cash frame by frame and checks both how they move and what they do to the
// inventories they serve. A test launches a copy, may attach a delivery to it, then runs 1 s,
// which outlasts the 0.75 s flight. Where copies land, the counts of active or carried ones must
// be back at 0. The bucket test launches nothing itself: units go straight into the bucket's
// inventory, and its bounce is timed against the same 0.75 s.
class Flights : public FlowTest {
protected:
    ThingMoveAnimation* Launch(platform::Transform* aTarget, const platform::Vector3& aFrom = {}) {
        return ThingMoveAnimation::Launch(cash, aFrom, platform::Quaternion(1, 0, 0, 0), aTarget, 0.75f);
    }
};

TEST_F(Flights, AFlightHomesInOnAMovingTargetAndLandsOnItsFinalPosition) {
    platform::GameObject* target = platform::World::Current().CreateObject("Target");
    target->transform()->SetPosition({4, 0, 0});
    ThingMoveAnimation* flight = Launch(target->transform());
    ASSERT_NE(flight, nullptr);
    platform::Transform* hop = flight->jumpContainer.Get();
    ASSERT_NE(hop, nullptr);
    float highest = 0.0f;
    for (int i = 0; i < 20; ++i) {
        // The target moves before each frame, 20 steps of 0.1 along z, so it stops at (4, 0, 2). A
        // flight aimed only once, at launch, would land at z = 0.
        target->transform()->SetPosition(target->transform()->position() + platform::Vector3(0, 0, 0.1f));
        Frame();
        highest = std::max(highest, hop->localPosition().y);
    }
    EXPECT_GT(highest, 0.9f) << "the copy hops on its way";
    Run(1.0f);
    EXPECT_FALSE(flight->IsAnimating());
    // Landing switches the copy off but does not destroy it, so its transform can still be read.
    const platform::Vector3 landed = flight->transform()->position();
    EXPECT_NEAR(landed.x, 4.0f, 1e-4f);
    EXPECT_NEAR(landed.z, 2.0f, 1e-4f) << "it followed the target to where it stopped";
    EXPECT_FALSE(flight->gameObject()->activeSelf()) << "back in its pool";
    EXPECT_EQ(ThingMoveAnimation::ActiveCount(), 0);
}

TEST_F(Flights, ACarriedUnitReachesItsReceiverOrGoesBackToItsGiver) {
    Inventory* giver = MakeStorage("Giver");
    Inventory* receiver = MakeStorage("Receiver");
    ThingMoveAnimation* flight = Launch(receiver->transform());
    // The lock is taken here by hand; the true passed to SetDelivery makes the landing release it,
    // as the check after the run shows. The second flight takes no lock and passes false.
    receiver->Lock();
    flight->SetDelivery(receiver, cash, giver, true);
    EXPECT_EQ(ThingMoveAnimation::CarriedCount(), 1);
    EXPECT_EQ(ThingMoveAnimation::CarriedTo(receiver, cashB), 1) << "counted by kind";
    Run(1.0f);
    EXPECT_EQ(Quantity(receiver, cash), 1);
    EXPECT_FALSE(receiver->IsLocked());
    EXPECT_EQ(ThingMoveAnimation::CarriedCount(), 0);

    ThingMoveAnimation* lost = Launch(receiver->transform());
    lost->SetDelivery(receiver, cash, giver, false);
    // The receiver is also the flight's target, so both vanish in mid-air. The giver never held
    // anything, so the 1 it ends with can only be this unit coming back.
    platform::World::Current().Destroy(receiver->gameObject());
    Run(1.0f);
    EXPECT_EQ(Quantity(giver, cash), 1) << "nothing is lost in the air";
    EXPECT_EQ(ThingMoveAnimation::CarriedCount(), 0);
}

TEST_F(Flights, APoolThatRunsDryGrowsAndAMissingPoolGivesNoCopy) {
    platform::GameObject* target = platform::World::Current().CreateObject("Target");
    for (int i = 0; i < 6; ++i)
        ASSERT_NE(Launch(target->transform()), nullptr);
    // No frame runs between the launches, so no copy can return to the pool and be used twice.
    EXPECT_EQ(ThingMoveAnimation::ActiveCount(), 6);
    EXPECT_EQ(
        ThingMoveAnimation::Launch(key, {}, platform::Quaternion(1, 0, 0, 0), target->transform(), 0.75f),
        nullptr);
    EXPECT_EQ(problems->Count(platform::LogLevel::Warning), 0) << problems->All();
}

TEST_F(Flights, ATrashBucketBouncesAndPlaysItsEffectWhenEachUnitArrives) {
    platform::GameObject* fxTemplate = platform::World::Current().CreateObject("fx_test");
    fxTemplate->SetActive(false);
    platform::GameObject* go = Authoring("Bucket", {1, 0, 2});
    go->AddComponent<Inventory>();
    auto* effects = go->AddComponent<EffectPreset>();
    effects->effects.push_back({platform::Template(fxTemplate), EffectId::ActionPrimary});
    auto* bucket = go->AddComponent<TrashBucket>();
    platform::GameObject* model = platform::World::Current().CreateObject("model", go->transform());
    bucket->model = model->transform();
    bucket->fromScale = platform::Vector3(0.5f);
    Activate(go, false);

    go->GetComponent<Inventory>()->Give(wood, 1, 1.0f);
    go->GetComponent<Inventory>()->Give(wood, 1, 1.0f);
    EXPECT_EQ(bucket->PendingCount(), 2);
    // Both units were given at time 0: at 0.7 s neither is due, at 0.8 s both are, so the pending
    // count drops from 2 to 0 at once.
    Run(0.7f);
    EXPECT_FALSE(bucket->IsBouncing()) << "it waits for the unit's flight";
    Run(0.1f);
    EXPECT_TRUE(bucket->IsBouncing());
    EXPECT_EQ(bucket->PendingCount(), 0);
    Run(0.5f);
    EXPECT_FALSE(bucket->IsBouncing());
    EXPECT_NEAR(model->transform()->localScale().x, 1.0f, 1e-6f) << "it ends exactly at toScale";
    EXPECT_EQ(Quantity(go->GetComponent<Inventory>(), wood), 2) << "the bucket keeps what it received";
}

}  // namespace
