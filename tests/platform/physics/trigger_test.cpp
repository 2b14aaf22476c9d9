// Trigger and collision reports: both sides hear them, every enter gets its exit, whatever ends the
// overlap, and no report reaches a freed component.
#include <algorithm>
#include <functional>

#include "tests/platform/physics/physics_fixture.h"

using namespace platform;
using quarrow::test::PhysicsTest;
using quarrow::test::ReportRecorder;

namespace {

// Listeners used by single tests.
struct Probe : Component, ITriggerListener {
    QUARROW_TYPE(Probe, Component)
public:
    std::string tag;
    // Starts at a value the test never assigns, so an enter that was not delivered fails the layer
    // check.
    int layer = -1;
    bool otherIsTrigger = false;
    void OnTriggerEnter(Collider& aOther) override {
        tag = aOther.gameObject()->tag();
        layer = aOther.gameObject()->layer();
        otherIsTrigger = aOther.isTrigger();
    }
};

// Deactivates its victim on an enter, whoever came in: the visitor and the victim may be different
// objects.
struct Bouncer : Component, ITriggerListener {
    QUARROW_TYPE(Bouncer, Component)
public:
    Ref<GameObject> victim;
    void OnTriggerEnter(Collider&) override {
        // Runs while reports are still being handed out, so the victim can lose an enter that is
        // waiting its turn.
        if (GameObject* v = victim.Get()) v->SetActive(false);
    }
};

// Asks for the visitor's destruction from inside the report about it, while the other side may
// still have to hear the same enter.
struct Eater : Component, ITriggerListener {
    QUARROW_TYPE(Eater, Component)
public:
    void OnTriggerEnter(Collider& aOther) override { Destroy(aOther.gameObject()); }
};

struct Impact : Component, ICollisionListener {
    QUARROW_TYPE(Impact, Component)
public:
    // Kept as a member so that the test can read the contact after the step has ended; a later
    // enter overwrites it.
    Collision seen;
    void OnCollisionEnter(const Collision& aCollision) override { seen = aCollision; }
};

// A pad (static trigger) on the ground, and a hero beside it. The hero is a kinematic body, so that it
// reports trigger overlaps but no contacts with the ground.
class TriggerTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        Ground();
        pad = StaticBox("Pad", Vector3(0.0f, 0.5f, 0.0f), Vector3(2.0f, 1.0f, 2.0f));
        pad->SetIsTrigger(true);
        pad->gameObject()->AddComponent<ReportRecorder>();
        hero = DynamicBox("Hero", Vector3(5.0f, 0.5f, 0.0f), 0.8f);
        hero->SetIsKinematic(true);
        hero->gameObject()->AddComponent<ReportRecorder>();
        // The scene settles with the hero well clear of the pad, and whatever building it reported
        // is thrown away, so each test starts from an empty journal.
        Steps(5);
        journal().clear();
    }
    // Puts the hero at the pad's centre in one jump and steps so that the overlap is found. The
    // journal is left alone: tests read the enters from it or clear it themselves.
    void Enter() {
        hero->transform()->SetPosition(Vector3(0.0f, 0.5f, 0.0f));
        Steps(2);
    }

    // Raw pointers into the scene: once a test has destroyed one of these objects and flushed, it
    // must not use that pointer again.
    BoxCollider* pad = nullptr;
    Rigidbody* hero = nullptr;
};

using Journal = std::vector<std::string>;

TEST_F(TriggerTest, EnterAndExitReachBothSidesOnce) {
    Enter();
    // Comparing the whole journal checks the order, the pad's side first, and also that neither
    // side hears the enter twice.
    EXPECT_EQ(journal(), (Journal{"Pad: trigger enter Hero", "Hero: trigger enter Pad"}));
    journal().clear();
    Steps(20);
    EXPECT_TRUE(journal().empty()) << "staying inside reports nothing";
    hero->transform()->SetPosition(Vector3(-5.0f, 0.5f, 0.0f));
    Steps(2);
    EXPECT_EQ(journal(), (Journal{"Pad: trigger exit Hero", "Hero: trigger exit Pad"}));
}

TEST_F(TriggerTest, TheOtherColliderTellsItsObjectTagLayerAndKind) {
    // Tag and layer are set before the overlap because the probes read them at the moment of the
    // enter.
    hero->gameObject()->SetTag("Player");
    hero->gameObject()->SetLayer(9);
    auto* onPad = pad->gameObject()->AddComponent<Probe>();
    auto* onHero = hero->gameObject()->AddComponent<Probe>();
    Enter();
    EXPECT_EQ(onPad->tag, "Player");
    EXPECT_EQ(onPad->layer, 9);
    // False is also the field's initial value; it is the tag and layer above that prove the
    // handler ran.
    EXPECT_FALSE(onPad->otherIsTrigger);
    // The pad was given no tag, so the hero's probe reads the default one.
    EXPECT_EQ(onHero->tag, "Untagged");
    EXPECT_TRUE(onHero->otherIsTrigger);
}

struct EndCase {
    const char* name;
    // Ends the overlap in its own way and must leave both exits in the journal by the time it
    // returns.
    std::function<void(BoxCollider& aPad, Rigidbody& aHero)> end;
    // Whether the hero's side still hears its exit (a freed component must not be called later, but
    // it is still alive, and called, when the exit happens during its destruction).
    bool heroHearsExit = true;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in messages
// instead of the bytes of the struct.
void PrintTo(const EndCase& aCase, std::ostream* aOut) {
    *aOut << aCase.name;
}

class TriggerEndTest : public TriggerTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(TriggerEndTest, ExitIsReportedAtOnce) {
    Enter();
    journal().clear();
    GetParam().end(*pad, *hero);
    // At once, before any step: a room's counter is right the moment its visitor is gone.
    ASSERT_EQ(journal().size(), 2u) << ::testing::PrintToString(journal());
    // The order is left open here, unlike in the other tests. Two entries with both lines found
    // still means one exit for each side.
    EXPECT_NE(std::find(journal().begin(), journal().end(), "Pad: trigger exit Hero"), journal().end());
    EXPECT_NE(std::find(journal().begin(), journal().end(), "Hero: trigger exit Pad"), journal().end());
    journal().clear();
    // Carries out what is still waiting to be destroyed, then steps on: neither may repeat an exit
    // already reported.
    World::Current().FlushDestroyed();
    Steps(5);
    EXPECT_TRUE(journal().empty()) << ::testing::PrintToString(journal());
}

// The last argument turns each case's name into the test's suffix, so names must be unique and
// hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Ends, TriggerEndTest,
    ::testing::Values(
        EndCase{"HeroColliderDisabled",
                [](BoxCollider&, Rigidbody& h) { h.GetComponent<BoxCollider>()->SetEnabled(false); }},
        EndCase{"PadColliderDisabled", [](BoxCollider& p, Rigidbody&) { p.SetEnabled(false); }},
        EndCase{"HeroDeactivated", [](BoxCollider&, Rigidbody& h) { h.gameObject()->SetActive(false); }},
        EndCase{"PadDeactivated", [](BoxCollider& p, Rigidbody&) { p.gameObject()->SetActive(false); }},
        EndCase{"HeroDestroyed",
                [](BoxCollider&, Rigidbody& h) {
                    Destroy(h.gameObject());
                    // Destroy alone leaves the object waiting; the flush makes the exits happen
                    // before the test looks at the journal.
                    World::Current().FlushDestroyed();
                }},
        EndCase{"PadDestroyed",
                [](BoxCollider& p, Rigidbody&) {
                    Destroy(p.gameObject());
                    World::Current().FlushDestroyed();
                }},
        EndCase{"HeroColliderDestroyed",
                [](BoxCollider&, Rigidbody& h) {
                    // Only the collider goes; the hero object and its recorder live on and hear
                    // the exit.
                    Destroy(h.GetComponent<BoxCollider>());
                    World::Current().FlushDestroyed();
                }},
        EndCase{"HeroParentDeactivated",
                [](BoxCollider&, Rigidbody& h) {
                    GameObject* parent = World::Current().CreateObject("Group");
                    // The hero's own active flag is untouched: it goes inactive through its
                    // parent, and that must end the overlap just the same.
                    h.transform()->SetParent(parent->transform());
                    parent->SetActive(false);
                }},
        EndCase{"PadBecomesSolid",
                [](BoxCollider& p, Rigidbody&) {
                    p.SetIsTrigger(false);
                    // Unlike the other cases, this one steps before the check. The hero is
                    // kinematic, so the pad turned solid adds no collision enter to the two exits.
                    PhysicsTest::Steps(1);
                }}),
    [](const auto& aInfo) { return std::string(aInfo.param.name); });

TEST_F(TriggerTest, ReenablingEntersAgain) {
    Enter();
    pad->SetEnabled(false);
    // Drops the exits caused by disabling, so that just the new enters are compared.
    journal().clear();
    pad->SetEnabled(true);
    // Nobody has moved: switching the collider back on is enough for the next step to find the
    // pair again.
    Steps(1);
    EXPECT_EQ(journal(), (Journal{"Pad: trigger enter Hero", "Hero: trigger enter Pad"}));
}

TEST_F(TriggerTest, DeactivatingAVisitorDuringAnEnterDropsItsPendingEnter) {
    // Two visitors arrive in the same step; the pad's handler of the first sends the second away
    // before its enter was delivered. The second must hear neither an enter nor an exit.
    Rigidbody* second = DynamicBox("Second", Vector3(5.0f, 0.5f, 3.0f), 0.8f);
    second->SetIsKinematic(true);
    second->gameObject()->AddComponent<ReportRecorder>();
    pad->gameObject()->AddComponent<Bouncer>()->victim = second->gameObject();
    Steps(2);
    journal().clear();
    // With edges of 0.8 the two boxes span z -0.8 to 0 and 0.1 to 0.9: both are over the pad,
    // which reaches from -1 to 1, and they do not touch each other.
    hero->transform()->SetPosition(Vector3(0.0f, 0.5f, -0.4f));
    second->transform()->SetPosition(Vector3(0.0f, 0.5f, 0.5f));
    Steps(2);
    // Relies on the hero's pair being delivered first; the bouncer then acts before the second
    // visitor's turn comes.
    EXPECT_EQ(journal(), (Journal{"Pad: trigger enter Hero", "Hero: trigger enter Pad"}));
    // Back again, it enters, and the bouncer sends it off again: both sides hear the enter, then the exit.
    journal().clear();
    // It still stands over the pad where it was placed, so activating it is enough to enter.
    second->gameObject()->SetActive(true);
    Steps(2);
    // The second is deactivated while the pad hears the enter, yet its own enter still comes
    // before both exits: a report under way is finished on both sides first.
    EXPECT_EQ(journal(), (Journal{"Pad: trigger enter Second", "Second: trigger enter Pad",
                                  "Pad: trigger exit Second", "Second: trigger exit Pad"}));
}

TEST_F(TriggerTest, HandlersThatDestroyTheOtherSideAreSafe) {
    pad->gameObject()->AddComponent<Eater>();
    Enter();
    World::Current().FlushDestroyed();
    // The hero hears its enter although the pad's handler has already asked for its destruction,
    // and both exits follow.
    EXPECT_EQ(journal(), (Journal{"Pad: trigger enter Hero", "Hero: trigger enter Pad",
                                  "Pad: trigger exit Hero", "Hero: trigger exit Pad"}));
    Steps(3);
    EXPECT_EQ(journal().size(), 4u);
}

TEST_F(TriggerTest, ReportsReachTheBodyOfAChildCollider) {
    GameObject* carrier = Object("Carrier", Vector3(0.0f, 3.0f, 8.0f));
    // Without gravity the carrier stays where it is put, away from the pad until the test moves
    // it.
    carrier->AddComponent<Rigidbody>()->SetUseGravity(false);
    carrier->AddComponent<ReportRecorder>();
    GameObject* feet = World::Current().CreateObject("Feet", carrier->transform());
    feet->AddComponent<BoxCollider>()->SetSize(Vector3(0.5f));
    Steps(1);
    journal().clear();
    carrier->transform()->SetPosition(Vector3(0.0f, 0.5f, 0.0f));
    Steps(2);
    // The pad is told of the object holding the collider, Feet, while the report for that side
    // goes to the object holding the body, Carrier.
    EXPECT_EQ(journal(), (Journal{"Pad: trigger enter Feet", "Carrier: trigger enter Pad"}));
}

TEST_F(TriggerTest, FixedGeometryNeverReports) {
    // Two static colliders overlapping (a trigger and a wall): nothing moves with a body, nothing reports.
    auto* wall = StaticBox("Wall", Vector3(0.5f, 0.5f, 0.0f), Vector3(0.2f, 1.0f, 3.0f));
    wall->gameObject()->AddComponent<ReportRecorder>();
    Steps(5);
    EXPECT_TRUE(journal().empty());
}

TEST_F(TriggerTest, TheCollisionMatrixSilencesTriggers) {
    hero->gameObject()->SetLayer(9);
    pad->gameObject()->SetLayer(10);
    Physics::IgnoreLayerCollision(9, 10);
    // Asked with the layers swapped, since the setting holds for the pair in either order.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(10, 9));
    Enter();
    EXPECT_TRUE(journal().empty());
    // Allowed again while inside: the pair is found and enters.
    Physics::IgnoreLayerCollision(9, 10, false);
    Steps(1);
    // The journal is not cleared between the phases, so the counts add up: none while ignored, two
    // enters, then two exits to make four.
    EXPECT_EQ(journal().size(), 2u);
    // Ignored while inside: the pair goes, with its exits.
    Physics::IgnoreLayerCollision(10, 9, true);
    Steps(1);
    EXPECT_EQ(journal().size(), 4u);
}

TEST_F(PhysicsTest, SolidContactsReportCollisionEnterAndExit) {
    Ground()->gameObject()->AddComponent<ReportRecorder>();
    Rigidbody* crate = DynamicBox("Crate", Vector3(0.0f, 2.0f, 0.0f));
    crate->gameObject()->AddComponent<ReportRecorder>();

    auto* impact = crate->gameObject()->AddComponent<Impact>();
    // At 0.02 s a step this is 1.2 s, enough for the crate to land and then lie still; resting
    // contact must not report a second enter.
    Steps(60);
    EXPECT_EQ(journal(), (Journal{"Ground: collision enter Crate", "Crate: collision enter Ground"}));
    EXPECT_EQ(impact->seen.collider->gameObject()->name(), "Ground");
    // The ground has a collider but no body, so this is null.
    EXPECT_EQ(impact->seen.rigidbody, nullptr);
    EXPECT_NEAR(impact->seen.normal.y, 1.0f, 1e-3f) << "from the ground towards the crate";
    // Falling about 1.5 m gives some 5.4 m/s, so the speed must be the one before the contact
    // stopped the crate.
    EXPECT_LT(impact->seen.relativeVelocity.y, -4.0f) << "it came down at speed";
    journal().clear();
    crate->transform()->SetPosition(Vector3(0.0f, 5.0f, 0.0f));
    Steps(1);
    EXPECT_EQ(journal(), (Journal{"Ground: collision exit Crate", "Crate: collision exit Ground"}));
}

TEST_F(PhysicsTest, ATriggerBodyFallsThroughAndReportsTheGround) {
    Ground()->gameObject()->AddComponent<ReportRecorder>();
    Rigidbody* crate = DynamicBox("Crate", Vector3(0.0f, 0.5f, 0.0f));
    // Lets the crate rest on the ground first, so that there is a contact to end when it becomes a
    // trigger.
    Steps(20);
    EXPECT_NEAR(crate->position().y, 0.5f, 0.02f);
    journal().clear();
    crate->GetComponent<BoxCollider>()->SetIsTrigger(true);
    Steps(1);
    // One step swaps the contact for an overlap, with the collision exit ahead of the trigger
    // enter. The crate has no recorder, so just the ground's lines appear.
    EXPECT_EQ(journal(), (Journal{"Ground: collision exit Crate", "Ground: trigger enter Crate"}));
    Steps(40);
    EXPECT_LT(crate->position().y, -1.0f) << "a trigger takes no part in contacts";
    // By now the crate has dropped out below the ground, which ends the overlap too.
    EXPECT_EQ(journal().back(), "Ground: trigger exit Crate");
}

}  // namespace

// Two crates stacked on the ground; the top one then moves to a layer that ignores the bottom one's.
// Nothing re-pairs the two (no collider changed), yet the contact ends at the next step, awake or asleep,
// and stays ended while the layers say so.
struct LayerSwitchCase {
    const char* name;
    int settleSteps;
    bool asleep;
};

class LayerSwitchTest : public PhysicsTest, public ::testing::WithParamInterface<LayerSwitchCase> {};

TEST_P(LayerSwitchTest, ALayerChangeEndsATouchingContact) {
    constexpr int kStacked = 11, kApart = 12;
    Physics::IgnoreLayerCollision(kStacked, kApart);
    Ground();
    Rigidbody* base = DynamicBox("Base", Vector3(0.0f, 0.5f, 0.0f));
    Rigidbody* top = DynamicBox("Top", Vector3(0.0f, 1.5f, 0.0f));
    for (Rigidbody* b : {base, top}) {
        b->gameObject()->SetLayer(kStacked);
        b->gameObject()->AddComponent<ReportRecorder>();
    }
    Steps(GetParam().settleSteps);
    ASSERT_EQ(top->IsSleeping(), GetParam().asleep);
    journal().clear();
    top->gameObject()->SetLayer(kApart);
    Steps(1);
    EXPECT_NE(std::find(journal().begin(), journal().end(), "Base: collision exit Top"), journal().end());
    EXPECT_NE(std::find(journal().begin(), journal().end(), "Top: collision exit Base"), journal().end());
    if (!GetParam().asleep) {
        Steps(40);
        EXPECT_LT(top->position().y, 1.0f) << "it sank into the crate its layer ignores, down to the ground";
    }
}

INSTANTIATE_TEST_SUITE_P(States, LayerSwitchTest,
                         ::testing::Values(LayerSwitchCase{"Awake", 10, false},
                                           LayerSwitchCase{"Asleep", 250, true}),
                         [](const auto& aInfo) { return std::string(aInfo.param.name); });
