// Melee: the sender's rays, the one-hit-per-swing limit and its reset at each new swing, the automatic
// swing of the melee system, and how hits turn into damage, knocks and refills.
#include <gtest/gtest.h>

#include <vector>

#include "game/character/aimed_part.h"
#include "game/character/breakable_object.h"
#include "game/character/character_melee_system.h"
#include "game/character/damage_system.h"
#include "game/character/health.h"
#include "game/character/melee_attack_receiver.h"
#include "game/character/melee_attack_sender.h"
#include "game/effects/effect_preset.h"
#include "game/effects/instant_effect_system.h"
#include "game/items/eliminate_system.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_renderer.h"
#include "tests/game/character/gameplay_fixture.h"

using namespace quarrow;
using quarrow::test::GameplayTest;

namespace {

// Fixture whose helpers fit each other: attackers cast only against layer 11 and Target puts its
// boxes there. An attacker deals 1 and a target is authored with 3 health, so one counted hit
// leaves 2.
class Melee : public GameplayTest {
protected:
    // An attacker at the origin facing +z whose segments run through aPoints (local).
    MeleeAttackSender* Attacker(std::vector<platform::Vector3> aPoints, bool aMultiple = false) {
        platform::GameObject* go = Entity("hero");
        // The damage sits on the attacker's own Health. A landed hit carries it to the receiver,
        // where the tests read it back as Damage 1.
        go->AddComponent<Health>()->damage = 1.0f;
        auto* sender = go->AddComponent<MeleeAttackSender>();
        sender->hitPoints = std::move(aPoints);
        sender->allowMultipleDamage = aMultiple;
        // Has to name the same layer that Target sets. If only one of the two changes, every ray
        // misses and the tests that expect no hit would still pass.
        sender->raycastMask = platform::LayerMask(1 << 11);
        return sender;
    }
    // A 0.6 m box on the Breakable layer, with a receiver, and a health when aHealth.
    platform::GameObject* Target(const char* aName, const platform::Vector3& aPosition, bool aHealth = true) {
        // The false holds registration back until Register below, so the entity joins the engine
        // with its health and receiver already on it.
        platform::GameObject* go = Entity(aName, aPosition, false);
        go->SetLayer(11);
        // The box reaches 0.3 m to each side of its position: a target at z 1 fills z 0.7 to 1.3,
        // and a ray coming from the left enters it at x -0.3.
        go->AddComponent<platform::BoxCollider>()->SetSize(platform::Vector3(0.6f));
        if (aHealth) go->AddComponent<Health>()->health = 3.0f;
        go->AddComponent<MeleeAttackReceiver>();
        Register(go);
        return go;
    }
    // The flag stays up until someone takes the hit away, so a test that attacks the same target
    // twice has to clear it or let the damage pass do so.
    static bool Hit(platform::GameObject* aTarget) {
        return aTarget->GetComponent<MeleeAttackReceiver>()->HasHit;
    }
};

// Left to right across the front at 1 m, then from there out to 2 m.
const std::vector<platform::Vector3> kAcross = {{-1, 0.5f, 1}, {1, 0.5f, 1}};
// Four points make three segments: across at z 1, outwards along x 1, and back at z 2. The outward
// one passes 0.7 m beside a box centred on x 0, so only the two crossings can hit.
const std::vector<platform::Vector3> kTwoSegments = {
    {-1, 0.5f, 1}, {1, 0.5f, 1}, {1, 0.5f, 2}, {-1, 0.5f, 2}};

// The count is one less than the number of points, and 0 when there are none. In the last case the
// first two segments stay at z 3 or beyond, while the third runs from z 4 to z 0 along x 0 and
// goes through the crate at z 1.
TEST_F(Melee, SegmentsComeFromConsecutivePoints) {
    struct Case {
        std::vector<platform::Vector3> points;
        int segments;
        bool sees;
    };
    const Case cases[] = {
        {{}, 0, false},
        {{{0, 0.5f, 1}}, 0, false},  // one point: nothing to cast, never attacks
        {kAcross, 1, true},
        {{{-1, 0.5f, 3}, {1, 0.5f, 3}, {0, 0.5f, 4}, {0, 0.5f, 0}}, 3, true},  // only the last crosses it
    };
    Target("crate", {0, 0.5f, 1});
    for (const Case& c : cases) {
        MeleeAttackSender* s = Attacker(c.points);
        EXPECT_EQ(s->SegmentCount(), c.segments);
        s->UpdateSensor();
        EXPECT_EQ(s->CanAttack, c.sees) << c.points.size() << " points";
        // Each case brings its own hero, so the old one goes at once and only the crate is shared
        // between cases.
        platform::World::Current().DestroyImmediate(s->gameObject());
    }
}

// The wall stands where a crate would and the rays cross it both times. Only its layer changes
// between the two checks, so the layer alone decides what the sensor reports.
TEST_F(Melee, TheSensorSeesOnlyTheLayersOfItsMask) {
    platform::GameObject* wall = Entity("wall", {0, 0.5f, 1});
    wall->AddComponent<platform::BoxCollider>()->SetSize(platform::Vector3(0.6f));
    MeleeAttackSender* s = Attacker(kAcross);
    s->UpdateSensor();
    EXPECT_FALSE(s->CanAttack);
    wall->SetLayer(11);
    s->UpdateSensor();
    EXPECT_TRUE(s->CanAttack);  // anything on the mask, health or not
}

TEST_F(Melee, OneReceiverPerSwingUnlessMultipleDamage) {
    for (bool multiple : {false, true}) {
        // The two boxes fill z 0.7 to 1.3 and z 1.7 to 2.3, so each crossing segment meets exactly
        // one of them, and the near one comes first in the order of the points.
        platform::GameObject* near = Target("near", {0, 0.5f, 1});
        platform::GameObject* far = Target("far", {0, 0.5f, 2});
        MeleeAttackSender* s = Attacker(kTwoSegments, multiple);
        // The return value counts the receivers hit by this call. Without multiple damage the near
        // box uses up the swing and the far one is left alone.
        EXPECT_EQ(s->UpdateAttack(), multiple ? 2 : 1);
        EXPECT_TRUE(Hit(near));
        EXPECT_EQ(Hit(far), multiple);
        auto* r = near->GetComponent<MeleeAttackReceiver>();
        EXPECT_EQ(r->Damage, 1.0f);
        EXPECT_EQ(r->AttackerHealth.Get(), s->OwnHealth());
        EXPECT_NEAR(r->ImpactPoint.x, -0.3f, 1e-3f);  // where the ray meets the box's side
        // Cleared inside the loop, otherwise the second pass would find the boxes of the first in
        // the same places.
        for (auto* go : {near, far, s->gameObject()})
            platform::World::Current().DestroyImmediate(go);
    }
}

// The crate is stretched to 1.6 m in depth and fills z 0.7 to 2.3, so the segments at z 1 and z 2
// both cross it. Multiple damage is on, so the result of 1 comes from counting a receiver once and
// not from the limit per swing.
TEST_F(Melee, TwoSegmentsThroughOneReceiverHitItOnce) {
    platform::GameObject* crate = Target("crate", {0, 0.5f, 1.5f});
    crate->GetComponent<platform::BoxCollider>()->SetSize(platform::Vector3(0.6f, 0.6f, 1.6f));
    MeleeAttackSender* s = Attacker(kTwoSegments, true);
    EXPECT_EQ(s->UpdateAttack(), 1);
    EXPECT_TRUE(Hit(crate));
}

TEST_F(Melee, AReceiverWithoutHealthIsNoTarget) {
    platform::GameObject* ghost = Target("ghost", {0, 0.5f, 1}, false);
    MeleeAttackSender* s = Attacker(kAcross);
    EXPECT_EQ(s->UpdateAttack(), 0);
    EXPECT_FALSE(Hit(ghost));
    // A ray that meets something without health must not use up the swing, so the sender still
    // reports no hit.
    EXPECT_FALSE(s->HasHit());
}

TEST_F(Melee, AColliderOnAChildCountsForItsParentsReceiver) {
    platform::GameObject* crate = Entity("crate", {0, 0, 1});
    crate->AddComponent<Health>();
    crate->AddComponent<MeleeAttackReceiver>();
    platform::GameObject* body = platform::World::Current().CreateObject("Body", crate->transform());
    // The parent stands on the ground and is not put on layer 11. The child lifts the box to 0.5
    // m, the height of the rays, so the hit can only arrive through the child.
    body->transform()->SetLocalPosition({0, 0.5f, 0});
    body->SetLayer(11);
    body->AddComponent<platform::BoxCollider>()->SetSize(platform::Vector3(0.6f));
    EXPECT_EQ(Attacker(kAcross)->UpdateAttack(), 1);
    EXPECT_TRUE(Hit(crate));
}

TEST_F(Melee, EachSwingMayLandOneHitWhicheverWayTheFlagIsAuthored) {
    platform::GameObject* crate = Target("crate", {0, 0.5f, 1});
    MeleeAttackSender* s = Attacker(kAcross, false);
    EXPECT_EQ(s->UpdateAttack(), 1);
    // With the receiver's flag cleared, only the sender's own record of the swing can hold back
    // the next attack. The two are separate, and BeginSwing resets the sender's.
    crate->GetComponent<MeleeAttackReceiver>()->HasHit = false;
    EXPECT_EQ(s->UpdateAttack(), 0);  // the same swing: its one hit has landed
    s->BeginSwing();
    EXPECT_EQ(s->UpdateAttack(), 1);  // the next swing lands again
}

// The hero standing in front of a crate keeps chopping: every swing lands one hit, 0.5 s into it.
TEST_F(Melee, TheMeleeSystemSwingsAgainAndAgainAtWhatStaysInFront) {
    for (bool multiple : {false, true}) {
        moxwork::core::MoxEngine::Shutdown();
        platform::GameObject* crate = Target("crate", {0, 0.5f, 1});
        MeleeAttackSender* s = Attacker(kAcross, multiple);
        // Step is called directly on a node filled by hand, so the test decides the exact number
        // and length of the steps.
        MeleeAttackNode node;
        node.sender = s;
        int hits = 0;
        int firstHitStep = -1;
        // 3 s of physics steps (150 x 0.02 s); a receiver's hit is taken away as the damage pass would.
        for (int step = 0; step < 150; ++step) {
            CharacterMeleeSystem::Step(node, 0.02f);
            auto* r = crate->GetComponent<MeleeAttackReceiver>();
            if (r->HasHit) {
                if (firstHitStep < 0) firstHitStep = step;
                ++hits;
                r->HasHit = false;
            }
        }
        // Swings of 0.9 s from 0 s: impacts at 0.5, 1.4 and 2.3 s, each delivered on the next step.
        EXPECT_EQ(hits, 3) << "allowMultipleDamage " << multiple;
        // Steps count from 0, so step 25 is the 26th call: 25 steps of 0.02 s make the 0.5 s to
        // the impact, and the hit shows on the one after. A fourth impact would fall at 3.2 s,
        // past the 3 s that are run, hence three hits.
        EXPECT_EQ(firstHitStep, 25);
        for (auto* go : {crate, s->gameObject()})
            platform::World::Current().DestroyImmediate(go);
    }
}

// The 50 steps make 1 s, twice the time from the start of a swing to its impact, so a swing begun
// without a target would have shown.
TEST_F(Melee, NothingInFrontNoSwing) {
    MeleeAttackSender* s = Attacker(kAcross);
    MeleeAttackNode node;
    node.sender = s;
    for (int step = 0; step < 50; ++step)
        CharacterMeleeSystem::Step(node, 0.02f);
    EXPECT_FALSE(s->IsSwinging());
    EXPECT_FALSE(s->IsAttack);
}

TEST_F(Melee, SettingHealthRaisesOnlyOnChange) {
    platform::GameObject* go = Entity("crate");
    auto* h = go->AddComponent<Health>();
    std::vector<std::pair<float, float>> seen;
    // The listener reads the value while the event is raised, so this also pins the order: the new
    // value is stored first, and the old one is passed as the argument.
    h->EventHealthChanged.Subscribe([&](Health* aHealth, float aPrevious) {
        seen.push_back({aHealth->Value(), aPrevious});
    });
    h->SetValue(2.0f);  // the value it woke with
    h->SetValue(1.5f);
    h->SetValue(1.5f);
    EXPECT_EQ(seen, (std::vector<std::pair<float, float>>{{1.5f, 2.0f}}));
}

TEST_F(Melee, ANewHealthBearingEntityStartsFull) {
    EliminateSystem eliminate;
    // Has to be in the engine before the crate registers, because the refill is checked straight
    // after Register without a frame in between.
    moxwork::core::MoxEngine::Add(&eliminate, 0);
    platform::GameObject* go = Entity("crate", {}, false);
    auto* h = go->AddComponent<Health>();
    h->health = 5.0f;
    // Puts the current value away from the authored 5, so the check can tell a refill on
    // registration from a value that was right all along.
    h->SetValue(1.0f);
    Register(go);
    EXPECT_EQ(h->Value(), 5.0f);
    EXPECT_EQ(h->Total, 5.0f);
    // The system is a local that the engine knows by address, so it has to be taken out before the
    // test returns.
    moxwork::core::MoxEngine::Remove(&eliminate);
}

// Adds what a hit needs to be noticed: a Hit effect, a breakable with one part that can be
// knocked, a renderer to flash, and the damage and effect systems that run in each Frame.
class Damage : public Melee {
protected:
    void SetUp() override {
        Melee::SetUp();
        AddPools();
        moxwork::core::MoxEngine::Add(&damage, 0);
        moxwork::core::MoxEngine::Add(&effects, 0);
        crate = Target("crate", {0, 0.5f, 1});
        crate->AddComponent<EffectPreset>()->effects.push_back(
            {platform::Template(platform::Resources::Load<platform::Prefab>("Effects/fx_test")),
             EffectId::Hit});
        breakable = crate->AddComponent<BreakableObject>();
        // The flash of 0.1 s and the knock of 0.2 s below are short on purpose: both are over
        // within the waits of the tests, 1 s and 0.5 s.
        breakable->flashDuration = 0.1f;
        platform::GameObject* aim = platform::World::Current().CreateObject("Aim", crate->transform());
        aim->transform()->SetLocalPosition({0, 1, 0});
        platform::GameObject* pivot = platform::World::Current().CreateObject("Pivot", crate->transform());
        // Authored fields are in place before the part wakes, as when it is loaded.
        pivot->SetActive(false);
        part = pivot->AddComponent<AimedPart>();
        part->ownerTransform = crate->transform();
        part->targetTransform = aim->transform();
        part->hitDistance = 0.1f;
        part->animDuration = 0.2f;
        part->curve = platform::AnimationCurve::Linear(0, 0, 1, 1);
        breakable->parts.emplace_back(part);
        renderer = pivot->AddComponent<platform::MeshRenderer>();
        pivot->SetActive(true);
        health = crate->GetComponent<Health>();
        // Brings the current value to the 3 that Target authored after the component was added.
        health->Reset();
        attacker = Attacker(kAcross);
    }
    void TearDown() override {
        // Both systems are members of the fixture and the engine holds their addresses, so they
        // leave it before the base tears down and the fixture goes.
        moxwork::core::MoxEngine::Remove(&damage);
        moxwork::core::MoxEngine::Remove(&effects);
        Melee::TearDown();
    }
    DamageSystem damage;
    InstantEffectSystem effects;
    platform::GameObject* crate = nullptr;
    BreakableObject* breakable = nullptr;
    AimedPart* part = nullptr;
    platform::MeshRenderer* renderer = nullptr;
    Health* health = nullptr;
    MeleeAttackSender* attacker = nullptr;
};

// Both passes use the same crate and attacker. An immortal target shows every sign of the hit and
// differs only in keeping its 3 health, where the other drops to 2.
TEST_F(Damage, AHitIsFeltSeenAndCounted) {
    for (bool immortal : {false, true}) {
        health->Reset();
        health->Immortal = immortal;
        // Read anew in each pass, so the check does not depend on whether the effect of the pass
        // before has gone back to its pool.
        const int free = Available("fx_test");
        ASSERT_EQ(attacker->UpdateAttack(), 1);
        // One frame lets the damage system turn the receiver's pending hit into all that is
        // checked below, and take the hit away.
        Frame();
        EXPECT_EQ(Available("fx_test"), free - 1) << "the Hit effect plays";
        EXPECT_TRUE(part->IsAnimating()) << "the parts are knocked";
        EXPECT_TRUE(breakable->IsFlashing());
        EXPECT_GT(renderer->color().r, 1.0f);
        EXPECT_EQ(health->Value(), immortal ? 3.0f : 2.0f);
        EXPECT_FALSE(crate->GetComponent<MeleeAttackReceiver>()->HasHit);
        Seconds(1.0f);
        EXPECT_FALSE(part->IsAnimating());
        EXPECT_EQ(renderer->color(), platform::Color::White()) << "the flash ends";
        // The attacker allows one hit per swing, so without a new swing the second pass would get
        // 0 from UpdateAttack and stop at the assertion.
        attacker->BeginSwing();
    }
}

TEST_F(Damage, TheKnockTiltsAwayFromTheAttackerAndComesBack) {
    // Attacker south of the crate (at the origin, crate at z 1): the aim point moves north, so the
    // piece's up axis leans towards +z.
    auto* r = crate->GetComponent<MeleeAttackReceiver>();
    // The hit is placed by hand on the crate's south face, z 1 less 0.3, and passed to Apply
    // directly, so no ray or swing takes part.
    r->ApplyHit({0, 0.5f, 0.7f}, attacker->OwnHealth());
    DamageNode node;
    node.health = health;
    node.receiver = r;
    DamageSystem::Apply(node);
    // A frame of 1 ms reads the lean near the start of the 0.2 s animation, before it has gone
    // back.
    Frame(0.001f);
    const platform::Vector3 up = part->transform()->up();
    EXPECT_GT(up.z, 0.05f);
    EXPECT_NEAR(up.x, 0.0f, 1e-3f);
    Seconds(0.5f);
    EXPECT_NEAR(part->transform()->up().z, 0.0f, 1e-4f);
    // The aim point has to return as well as the tilt; any rest left in its position would add up
    // over repeated knocks.
    EXPECT_NEAR(part->targetTransform->localPosition().y, 1.0f, 1e-5f);
}

}  // namespace
