// Ray casts, sphere casts and overlaps: masks, the trigger policy, what a hit tells, and that queries
// see the world as it is now.
#include <algorithm>

#include "platform/mesh/mesh.h"
#include "platform/mesh/plane.h"
#include "platform/physics/mesh_collider.h"
#include "tests/platform/physics/physics_fixture.h"

using namespace platform;
using quarrow::test::PhysicsTest;

namespace {

// Casts rays and spheres through a small fixed scene and compares each answer with one worked out
// by hand from the boxes' sizes. QueryTest builds that scene before every test, and QueryMaskTest
// runs one ray against it under several masks. The tests then move, rescale, disable or add
// objects and query again straight away; only the mesh test at the end steps the simulation.
// Expected distances and heights follow from the positions in SetUp, so moving a box there changes
// numbers throughout. A hit or result list is often reused, so each check refers to the latest
// query.
constexpr int kGroundLayer = 8;
constexpr int kPropLayer = 9;

// Ground on its own layer, a trigger zone hovering over it, a prop box to the side.
class QueryTest : public PhysicsTest {
protected:
    // The tests rely on these extents: the ground's top at y 0; the zone over x and z from -2 to 2
    // and y from 1 to 2; the prop over x from 4.5 to 5.5, y from 0 to 2 and z from -0.5 to 0.5.
    void SetUp() override {
        PhysicsTest::SetUp();
        // The name is what lets LayerMask::FromNames find layer 8 in the ground probe test.
        Layers::SetName(kGroundLayer, "Ground");
        Layers::SetName(kPropLayer, "Prop");
        ground = Ground();
        ground->gameObject()->SetLayer(kGroundLayer);
        zone = StaticBox("Zone", Vector3(0.0f, 1.5f, 0.0f), Vector3(4.0f, 1.0f, 4.0f));
        zone->SetIsTrigger(true);
        // The zone shares the ground's layer on purpose: a mask cannot tell the two apart, so only
        // the trigger policy decides which one is hit.
        zone->gameObject()->SetLayer(kGroundLayer);
        prop = StaticBox("Prop", Vector3(5.0f, 1.0f, 0.0f), Vector3(1.0f, 2.0f, 1.0f));
        prop->gameObject()->SetLayer(kPropLayer);
    }

    // Null until SetUp fills them in, which happens anew for each test.
    BoxCollider* ground = nullptr;
    BoxCollider* zone = nullptr;
    BoxCollider* prop = nullptr;
};

TEST_F(QueryTest, SphereCastOnTheGroundLayerFindsTheGroundAndIgnoresTriggers) {
    // The character's ground probe: a small sphere cast down from above its feet.
    RaycastHit hit;
    // This local mask hides the fixture's member of the same name, so the collider has to be
    // written this->ground below.
    const LayerMask ground = LayerMask::FromNames({"Ground"});
    // ASSERT rather than EXPECT: after a miss the test stops here instead of reading details of a
    // hit that never happened.
    ASSERT_TRUE(Physics::SphereCast(Vector3(0.0f, 3.0f, 0.0f), 0.1f, -axes::kUp, hit, 5.0f, ground,
                                    TriggerPolicy::Ignore));
    EXPECT_EQ(hit.collider, static_cast<Collider*>(this->ground));
    EXPECT_NEAR(hit.distance, 2.9f, 1e-3f) << "the sphere's centre stops a radius above the floor";
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.PointVelocity(), Vector3(0.0f));

    ASSERT_TRUE(Physics::SphereCast(Vector3(0.0f, 3.0f, 0.0f), 0.1f, -axes::kUp, hit, 5.0f, ground,
                                    TriggerPolicy::Collide));
    EXPECT_EQ(hit.collider, static_cast<Collider*>(zone)) << "with triggers, the zone's top comes first";
    // The zone's top is at y 2, so the centre stops at 2.1, which is 0.9 below the start at 3.
    EXPECT_NEAR(hit.distance, 0.9f, 1e-3f);

    // The ground needs 2.9 of travel and only 2.5 is allowed.
    EXPECT_FALSE(Physics::SphereCast(Vector3(0.0f, 3.0f, 0.0f), 0.1f, -axes::kUp, hit, 2.5f, ground,
                                     TriggerPolicy::Ignore))
        << "too short to reach";
}

// The first sphere spans y 1.3 to 1.7, wholly within the zone; the second lies just as deep in the
// solid prop. Neither start overlap may be reported as a hit at distance zero.
TEST_F(QueryTest, ASphereCastIgnoresWhatItStartsIn) {
    RaycastHit hit;
    // Starting inside the zone (a trigger) and inside the prop: both are skipped, the ground is hit.
    ASSERT_TRUE(Physics::SphereCast(Vector3(0.0f, 1.5f, 0.0f), 0.2f, -axes::kUp, hit));
    EXPECT_EQ(hit.collider, static_cast<Collider*>(ground));
    ASSERT_TRUE(Physics::SphereCast(Vector3(5.0f, 1.0f, 0.0f), 0.2f, -axes::kUp, hit));
    EXPECT_EQ(hit.collider, static_cast<Collider*>(ground));
}

struct MaskCase {
    const char* name;
    LayerMask mask;
    TriggerPolicy triggers;
    // The object a ray from high above the ground at x = 0 straight down hits first ("" for none).
    const char* expected;
};

// GoogleTest finds this overload by argument lookup and uses it to print the parameter in failure
// messages; without it the struct would be shown as raw bytes.
void PrintTo(const MaskCase& aCase, std::ostream* aOut) {
    *aOut << aCase.name;
}

// QueryTest already derives from the test base, so only the parameter interface is mixed in; each
// case gets a freshly built scene.
class QueryMaskTest : public QueryTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(QueryMaskTest, RayDownHits) {
    // A prop over the zone on the prop layer.
    StaticBox("Lid", Vector3(0.0f, 4.0f, 0.0f), Vector3(1.0f, 0.2f, 1.0f))
        ->gameObject()
        ->SetLayer(kPropLayer);
    RaycastHit hit;
    const bool found = Physics::Raycast(Vector3(0.0f, 10.0f, 0.0f), -axes::kUp, hit, Physics::kInfinity,
                                        GetParam().mask, GetParam().triggers);
    // The collider is read only when something was found, so a miss never goes through the hit.
    EXPECT_EQ(found ? hit.collider->gameObject()->name() : std::string(), GetParam().expected);
}

// Downwards from y 10 the ray meets the lid at 4.1, the zone at 2 and the ground at 0, so each
// mask and policy peels off what lies above the expected name. Nothing on its path is on layer 0.
// The case names become test name suffixes, so they must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Masks, QueryMaskTest,
    ::testing::Values(
        MaskCase{"Everything", LayerMask::Everything(), TriggerPolicy::Collide, "Lid"},
        MaskCase{"GroundWithTriggers", LayerMask(1 << kGroundLayer), TriggerPolicy::Collide, "Zone"},
        MaskCase{"GroundWithoutTriggers", LayerMask(1 << kGroundLayer), TriggerPolicy::Ignore, "Ground"},
        MaskCase{"PropOnly", LayerMask(1 << kPropLayer), TriggerPolicy::Ignore, "Lid"},
        MaskCase{"DefaultLayerOnly", LayerMask(1 << 0), TriggerPolicy::Collide, ""},
        MaskCase{"Nothing", LayerMask(0), TriggerPolicy::Collide, ""}),
    [](const auto& aInfo) { return std::string(aInfo.param.name); });

TEST_F(QueryTest, TheDefaultMaskLeavesOutIgnoreRaycast) {
    prop->gameObject()->SetLayer(Layers::NameToLayer("Ignore Raycast"));
    // The length of 8.5 matters: the prop's top is 8 away and the ground 10, so the ground can
    // never make this cast succeed in the prop's place.
    EXPECT_FALSE(Physics::Raycast(Vector3(5.0f, 10.0f, 0.0f), -axes::kUp, 8.5f));
    EXPECT_TRUE(Physics::Raycast(Vector3(5.0f, 10.0f, 0.0f), -axes::kUp, 8.5f, LayerMask::Everything()));
}

TEST_F(QueryTest, RaycastAllGivesEachColliderOnceNearestFirst) {
    std::vector<RaycastHit> hits;
    EXPECT_EQ(Physics::RaycastAll(Vector3(0.0f, 10.0f, 0.0f), -axes::kUp, hits), 2);
    // Stops the test before the indexing below if the list has another size.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, static_cast<Collider*>(zone));
    EXPECT_NEAR(hits[0].distance, 8.0f, 1e-4f);
    EXPECT_EQ(hits[1].collider, static_cast<Collider*>(ground));
    EXPECT_NEAR(hits[1].distance, 10.0f, 1e-4f);
    EXPECT_EQ(Physics::RaycastAll(Vector3(0.0f, 10.0f, 0.0f), -axes::kUp, hits, Physics::kInfinity,
                                  Physics::kDefaultRaycastLayers, TriggerPolicy::Ignore),
              1);
    // The sphere's underside runs at y 0.7. It meets the zone's side after about 7.7 and the
    // prop's after 14.2, both within the 30 allowed.
    EXPECT_EQ(Physics::SphereCastAll(Vector3(-10.0f, 1.0f, 0.0f), 0.3f, axes::kRight, hits, 30.0f,
                                     Physics::kDefaultRaycastLayers, TriggerPolicy::Collide),
              2)
        << "the zone and the prop; the ground is 0.7 below the sphere";
    EXPECT_TRUE(std::is_sorted(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance;
    }));
}

TEST_F(QueryTest, RayHitDetails) {
    RaycastHit hit;
    // Along +x at the prop's height: the prop's near face at x 4.5, its normal facing back along the ray.
    ASSERT_TRUE(Physics::Raycast(Vector3(0.0f, 1.0f, 0.0f), Vector3(3.0f, 0.0f, 0.0f), hit, 20.0f,
                                 Physics::kDefaultRaycastLayers, TriggerPolicy::Ignore));
    EXPECT_EQ(hit.collider, static_cast<Collider*>(prop));
    EXPECT_EQ(hit.transform(), prop->transform());
    EXPECT_NEAR(hit.point.x, 4.5f, 1e-4f);
    // The distance is in world units, not multiples of the direction: with a direction of length 3
    // the latter would give 1.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f) << "the direction need not be unit length";
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast(Vector3(0.0f, 1.0f, 0.0f), Vector3(0.0f), 20.0f)) << "no direction, no hit";
    // The same prop, but 4 units fall short of its face at 4.5.
    EXPECT_FALSE(Physics::Raycast(Vector3(0.0f, 1.0f, 0.0f), axes::kRight, 4.0f, LayerMask::Everything(),
                                  TriggerPolicy::Ignore));
}

TEST_F(QueryTest, OverlapSphereFindsEachColliderOnce) {
    std::vector<Collider*> found;
    // The sphere reaches from y -0.7 to 1.7, so it cuts the ground's top and the zone's underside
    // at 1, while the prop is 4.5 away to the side.
    EXPECT_EQ(Physics::OverlapSphere(Vector3(0.0f, 0.5f, 0.0f), 1.2f, found), 2);
    EXPECT_NE(std::find(found.begin(), found.end(), ground), found.end());
    EXPECT_NE(std::find(found.begin(), found.end(), zone), found.end());
    EXPECT_EQ(Physics::OverlapSphere(Vector3(0.0f, 0.5f, 0.0f), 1.2f, found, LayerMask::Everything(),
                                     TriggerPolicy::Ignore),
              1);
    EXPECT_EQ(found[0], ground);
    EXPECT_EQ(Physics::OverlapSphere(Vector3(0.0f, 0.5f, 0.0f), 1.2f, found, LayerMask(1 << kPropLayer)), 0);
    // An overlap that finds nothing also empties the list, so the ground from the previous call
    // does not linger.
    EXPECT_TRUE(found.empty());
    // The prop's face is at z 0.5: a centre at z 1 is 0.5 from it, within the radius of 0.6, while
    // one at 1.2 is 0.7 away. The ground, 1 below, is out of reach of both.
    EXPECT_TRUE(Physics::CheckSphere(Vector3(5.0f, 1.0f, 1.0f), 0.6f));
    EXPECT_FALSE(Physics::CheckSphere(Vector3(5.0f, 1.0f, 1.2f), 0.6f));
}

TEST_F(QueryTest, QueriesSeeTheWorldAsItIsNow) {
    // A collider made this frame, a collider moved this frame, and one disabled this frame.
    StaticBox("New", Vector3(-5.0f, 1.0f, 0.0f), Vector3(1.0f));
    // No step runs between the change and the query, so the query itself has to take the new
    // collider into account.
    EXPECT_TRUE(Physics::CheckSphere(Vector3(-5.0f, 1.0f, 0.0f), 0.1f));
    prop->transform()->SetPosition(Vector3(5.0f, 1.0f, 8.0f));
    EXPECT_FALSE(Physics::CheckSphere(Vector3(5.0f, 1.0f, 0.0f), 0.1f));
    EXPECT_TRUE(Physics::CheckSphere(Vector3(5.0f, 1.0f, 8.0f), 0.1f));
    prop->SetEnabled(false);
    EXPECT_FALSE(Physics::CheckSphere(Vector3(5.0f, 1.0f, 8.0f), 0.1f));
    std::vector<Collider*> statics;
    Physics::GetStaticColliders(statics);
    EXPECT_EQ(statics.size(), 2u) << "ground and the new box; the zone is a trigger, the prop is off";
}

// A collider's transform moves when its parent does: the move counts as the collider's own.
TEST_F(QueryTest, CollidersMovedThroughTheirParentsAreFoundWhereTheyAre) {
    GameObject* gate = Object("Gate", Vector3(-6.0f, 0.0f, 0.0f));
    GameObject* bar = World::Current().CreateObject("Bar", gate->transform());
    bar->transform()->SetLocalPosition(Vector3(0.0f, 1.0f, 0.0f));
    bar->AddComponent<BoxCollider>()->SetSize(Vector3(1.0f));
    EXPECT_TRUE(Physics::CheckSphere(Vector3(-6.0f, 1.0f, 0.0f), 0.1f));
    // Each pass checks the place just left as well as the new one. The bar is 1 deep, so its old
    // centre, 2 away, lies clear of it after the move.
    for (float z : {2.0f, 4.0f}) {
        gate->transform()->SetPosition(Vector3(-6.0f, 0.0f, z));
        EXPECT_FALSE(Physics::CheckSphere(Vector3(-6.0f, 1.0f, z - 2.0f), 0.1f));
        EXPECT_TRUE(Physics::CheckSphere(Vector3(-6.0f, 1.0f, z), 0.1f));
    }
    // Moved twice between two queries: the second move counts too.
    gate->transform()->SetPosition(Vector3(-6.0f, 0.0f, 6.0f));
    gate->transform()->SetPosition(Vector3(-6.0f, 0.0f, 8.0f));
    EXPECT_TRUE(Physics::CheckSphere(Vector3(-6.0f, 1.0f, 8.0f), 0.1f));
}

// The height counts both end caps: 1.8 around a centre at 0.9 puts the feet at 0 and the top at
// 1.8.
TEST_F(QueryTest, ShapesChangedAtRunTime) {
    GameObject* hero = Object("Hero", Vector3(-8.0f, 0.0f, 0.0f));
    auto* capsule = hero->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.8f);
    capsule->SetCenter(Vector3(0.0f, 0.9f, 0.0f));
    hero->AddComponent<Rigidbody>()->SetIsKinematic(true);
    RaycastHit hit;
    ASSERT_TRUE(
        Physics::Raycast(Vector3(-8.0f, 5.0f, 0.0f), -axes::kUp, hit, 10.0f, LayerMask::Everything()));
    EXPECT_NEAR(hit.point.y, 1.8f, 1e-3f);
    // Crouching: lower and shorter.
    capsule->SetHeight(1.0f);
    capsule->SetCenter(Vector3(0.0f, 0.5f, 0.0f));
    ASSERT_TRUE(
        Physics::Raycast(Vector3(-8.0f, 5.0f, 0.0f), -axes::kUp, hit, 10.0f, LayerMask::Everything()));
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
    EXPECT_EQ(hit.collider, capsule);
    capsule->SetRadius(0.6f);
    // The height of 1 is now less than the diameter of 1.2, so the shape acts as a sphere of 0.6
    // around y 0.5. At 0.5 from its axis the surface is at about 0.83, 4.17 below the start; with
    // the old radius of 0.3 the ray would have passed by, and the ground at 5 is beyond its 4.2.
    EXPECT_TRUE(Physics::Raycast(Vector3(-7.5f, 5.0f, 0.0f), -axes::kUp, 4.2f, LayerMask::Everything()));
    capsule->SetDirection(CapsuleDirection::X);
    ASSERT_TRUE(
        Physics::Raycast(Vector3(-10.0f, 0.5f, 0.0f), axes::kRight, hit, 10.0f, LayerMask::Everything()));
    EXPECT_NEAR(hit.point.x, -8.6f, 1e-3f) << "too short for its radius, a sphere of 0.6";
    capsule->SetHeight(3.0f);
    ASSERT_TRUE(
        Physics::Raycast(Vector3(-10.0f, 0.5f, 0.0f), axes::kRight, hit, 10.0f, LayerMask::Everything()));
    EXPECT_NEAR(hit.point.x, -9.5f, 1e-3f) << "lying along x, its end cap at -8 - 1.5";

    // Scaling the object scales the shape.
    prop->transform()->SetLocalScale(Vector3(2.0f));
    ASSERT_TRUE(Physics::Raycast(Vector3(5.0f, 10.0f, 0.0f), -axes::kUp, hit, 20.0f));
    // The box grows about its centre at y 1: a height of 4 puts the top at 3.
    EXPECT_NEAR(hit.point.y, 3.0f, 1e-3f);
}

TEST_F(QueryTest, ChildCollidersOfABodyAreHitAsThemselves) {
    GameObject* cart = Object("Cart", Vector3(10.0f, 1.0f, 0.0f));
    auto* body = cart->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    cart->AddComponent<BoxCollider>()->SetSize(Vector3(2.0f, 0.5f, 1.0f));
    GameObject* flag = World::Current().CreateObject("Flag", cart->transform());
    // In the world the flag is at (10.8, 2, 0), above the cart's box, which spans x 9 to 11 and
    // ends at y 1.25. One vertical ray can therefore meet either.
    flag->transform()->SetLocalPosition(Vector3(0.8f, 1.0f, 0.0f));
    flag->SetLayer(kPropLayer);
    auto* pole = flag->AddComponent<SphereCollider>();
    pole->SetRadius(0.2f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(10.8f, 5.0f, 0.0f), -axes::kUp, hit));
    EXPECT_EQ(hit.collider, pole);
    // The collider is the child's, but the body is the one on its parent, which the flag lacks
    // itself.
    EXPECT_EQ(hit.rigidbody, body);
    ASSERT_TRUE(Physics::Raycast(Vector3(10.8f, 5.0f, 0.0f), -axes::kUp, hit, 10.0f, LayerMask(1 << 0)));
    EXPECT_EQ(hit.collider, cart->GetComponent<BoxCollider>()) << "the child's own layer is masked out";
}

// Built on PhysicsTest, without the ground box, so the plane at y 1 is all there is to hit or land
// on.
TEST_F(PhysicsTest, MeshCollidersAreSolidGround) {
    mesh::PlaneShape plane;
    plane.size = Vector2(20.0f, 20.0f);
    GameObject* floor = Object("Floor", Vector3(0.0f, 1.0f, 0.0f));
    auto* collider = floor->AddComponent<MeshCollider>();
    collider->SetMesh(mesh::MakePlane(plane));
    EXPECT_GT(collider->triangleCount(), 0);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(3.0f, 5.0f, 2.0f), -axes::kUp, hit));
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    Rigidbody* box = DynamicBox("Crate", Vector3(0.0f, 3.0f, 0.0f));
    Steps(150);
    // The crate's half height of 0.5 on top of the plane at 1.
    EXPECT_NEAR(box->position().y, 1.5f, 0.03f);
    floor->transform()->SetLocalScale(Vector3(0.1f, 1.0f, 0.1f));
    // At a tenth of its size the plane ends at 1 from its centre, so the same ray at x 3, z 2 now
    // passes beside it.
    EXPECT_FALSE(Physics::Raycast(Vector3(3.0f, 5.0f, 2.0f), -axes::kUp, 10.0f)) << "shrunk to 2 x 2";
}

}  // namespace
