// Transforms: local and world values, parenting, sibling order.
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/world.h"

using namespace platform;

namespace {

// Compares component by component with a tolerance, since rotations computed in floats rarely land
// exactly on values such as 0 or 1.
void ExpectNear(const Vector3& aActual, const Vector3& aExpected, float aTolerance = 1e-4f) {
    EXPECT_NEAR(aActual.x, aExpected.x, aTolerance);
    EXPECT_NEAR(aActual.y, aExpected.y, aTolerance);
    EXPECT_NEAR(aActual.z, aExpected.z, aTolerance);
}

class Transforms : public ::testing::Test {
protected:
    void SetUp() override {
        World::Current().Reset();
        // The queue is static and so shared by the tests. It is cleared after the reset because
        // freed transforms can leave null gaps in it.
        Transform::ClearMovedQueue();
    }
    void TearDown() override {
        World::Current().Reset();
        Transform::ClearMovedQueue();
    }
    Transform* Make(const char* aName, Transform* aParent = nullptr) {
        return World::Current().CreateObject(aName, aParent)->transform();
    }
};

TEST_F(Transforms, YawTurnsClockwiseSeenFromAbove) {
    Transform* t = Make("t");
    t->SetLocalEulerAngles({0, 90, 0});
    ExpectNear(t->forward(), {1, 0, 0});  // forward turns to the right
    ExpectNear(t->right(), {0, 0, -1});
    ExpectNear(t->up(), {0, 1, 0});
}

TEST_F(Transforms, WorldValuesComposeThroughParents) {
    Transform* parent = Make("parent");
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalEulerAngles({0, 90, 0});
    parent->SetLocalScale({2, 2, 2});
    Transform* child = Make("child", parent);
    child->SetLocalPosition({0, 0, 1});

    // The parent's scale makes the offset (0, 0, 2), its yaw turns that to (2, 0, 0), and its
    // position adds 10. For the point on the next line the offset in the parent is 2, scaled to 4,
    // hence 14.
    ExpectNear(child->position(), {12, 0, 0});
    ExpectNear(child->TransformPoint({0, 0, 1}), {14, 0, 0});
    ExpectNear(child->InverseTransformPoint({14, 0, 0}), {0, 0, 1});
    ExpectNear(child->lossyScale(), {2, 2, 2});

    parent->SetLocalPosition({0, 5, 0});  // children follow a moved parent
    ExpectNear(child->position(), {2, 5, 0});

    child->SetPosition({0, 0, 0});
    ExpectNear(child->position(), {0, 0, 0});
    // The world offset from the parent is (0, -5, 0). The yaw leaves y alone and dividing by the
    // scale of 2 gives -2.5.
    ExpectNear(child->localPosition(), {0, -2.5f, 0});  // in the parent's scaled frame
}

TEST_F(Transforms, ReparentingKeepsWorldOrLocalValuesAsAsked) {
    Transform* a = Make("a");
    a->SetLocalPosition({5, 0, 0});
    a->SetLocalEulerAngles({0, 90, 0});
    Transform* t = Make("t");
    t->SetLocalPosition({1, 2, 3});

    // Keeping the world position means a new local one: the offset (-4, 2, 3) from a, turned back
    // by its yaw, is (-3, 2, -4).
    ASSERT_TRUE(t->SetParent(a, true));
    ExpectNear(t->position(), {1, 2, 3});
    EXPECT_EQ(t->parent(), a);
    EXPECT_EQ(a->GetChild(0), t);

    Transform* b = Make("b");
    b->SetLocalPosition({0, 10, 0});
    // With false the local (-3, 2, -4) is kept and the world position jumps to (-3, 12, -4). Plain
    // addition is enough in the check below because b has neither rotation nor scale.
    ASSERT_TRUE(t->SetParent(b, false));
    ExpectNear(t->position(), t->localPosition() + Vector3(0, 10, 0));
    EXPECT_EQ(a->childCount(), 0);

    ASSERT_TRUE(t->SetParent(nullptr, true));
    EXPECT_EQ(t->GetSiblingIndex(), 2);  // back among the roots (a, b, t), last
}

TEST_F(Transforms, ParentInsideOwnSubtreeIsRefused) {
    Transform* a = Make("a");
    Transform* b = Make("b", a);
    Transform* c = Make("c", b);
    // Accepting this would close a loop, a under c under b under a, so walks up to the root would
    // not end. A refusal leaves the hierarchy as it was.
    EXPECT_FALSE(a->SetParent(c));
    EXPECT_FALSE(a->SetParent(a));
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_TRUE(c->IsChildOf(a));
    EXPECT_EQ(c->root(), a);
}

TEST_F(Transforms, SiblingOrderCanBeChanged) {
    Transform* p = Make("p");
    Transform* x = Make("x", p);
    Transform* y = Make("y", p);
    Transform* z = Make("z", p);
    // The order goes from x, y, z to z, x, y, and then to z, y, x once x is made last.
    z->SetAsFirstSibling();
    EXPECT_EQ(p->GetChild(0), z);
    EXPECT_EQ(p->GetChild(1), x);
    x->SetAsLastSibling();
    EXPECT_EQ(p->GetChild(2), x);
    // An index past the end is clamped to the last place, giving z, x, y. Reading is stricter:
    // GetChild returns null for an index outside 0 to 2.
    y->SetSiblingIndex(99);
    EXPECT_EQ(p->GetChild(2), y);
    EXPECT_EQ(p->GetChild(3), nullptr);
    EXPECT_EQ(p->GetChild(-1), nullptr);
}

TEST_F(Transforms, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{0, 0, 0}, {10, 20, 30}, {-45, 135, 5}, {80, 270, 0}, {0, 359, 180}};
    for (const Vector3& c : cases) {
        Quaternion q = EulerToRotation(c);
        Quaternion back = EulerToRotation(RotationToEuler(q));
        // The angles themselves may come back different, so rotations are compared. A quaternion
        // and its negative are the same rotation, hence the absolute value of the dot product.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-4f) << c.x << "," << c.y << "," << c.z;
    }
}

TEST_F(Transforms, LookAtFacesTheTarget) {
    Transform* t = Make("t");
    t->SetPosition({1, 0, 1});
    t->LookAt({1, 0, 5});
    ExpectNear(t->forward(), {0, 0, 1});
    t->LookAt({-3, 0, 1});
    ExpectNear(t->forward(), {-1, 0, 0});
}

// The moved queue holds each watched transform once from its first move until it is cleared, children
// moved through their parents included; unwatched and freed transforms are not in it.
TEST_F(Transforms, WatchedTransformsQueueOnceWhenTheyMove) {
    using Queue = std::vector<Transform*>;
    Transform* parent = Make("parent");
    Transform* child = Make("child", parent);
    Transform* loose = Make("loose");
    Transform* other = Make("other");
    // A key of zero or more puts a transform on watch, and -1 further down takes it off.
    parent->SetWatchKey(0);
    child->SetWatchKey(1);
    other->SetWatchKey(2);
    EXPECT_TRUE(Transform::MovedQueue().empty()) << "watching is not moving";

    ExpectNear(child->position(), {0, 0, 0});  // read, as a watcher reads what it mirrors
    parent->SetLocalPosition({1, 0, 0});
    parent->SetLocalRotation(AngleAxis(30.0f, axes::kUp));
    loose->SetLocalPosition({1, 0, 0});
    // The parent moved twice but is listed once, ahead of the child it carried along.
    EXPECT_EQ(Transform::MovedQueue(), (Queue{parent, child}));
    Transform::ClearMovedQueue();
    EXPECT_TRUE(Transform::MovedQueue().empty());

    ExpectNear(child->position(), {1, 0, 0});  // read: the next move of the parent reaches it again
    parent->SetLocalScale({2, 2, 2});
    other->SetLocalPosition({0, 1, 0});
    EXPECT_EQ(Transform::MovedQueue(), (Queue{parent, child, other}));

    // Leaving the watch or being freed while queued leaves a gap, not a dangling entry.
    child->SetWatchKey(-1);
    World::Current().DestroyImmediate(other->gameObject());
    // Entries keep their places, so code that walks the queue has to skip nulls.
    EXPECT_EQ(Transform::MovedQueue(), (Queue{parent, nullptr, nullptr}));
    Transform::ClearMovedQueue();
    child->SetLocalPosition({0, 0, 1});
    EXPECT_TRUE(Transform::MovedQueue().empty());
}

}  // namespace
