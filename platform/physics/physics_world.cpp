#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/physics/collision_listener.h"
#include "platform/physics/trigger_listener.h"

namespace platform {
namespace {

// What a Bullet object stands for (its user index; user index 2 is the record slot).
constexpr int kKindNone = 0;
// A collider with a Bullet object of its own; user index 2 is then a slot in _colliders.
constexpr int kKindCollider = 1;
// A Rigidbody's object; user index 2 is then a slot in _bodies, and the collider that was touched
// has to be found through the child index.
constexpr int kKindBody = 2;

// The broadphase's bounds (objects beyond still collide, less efficiently) and its capacity.
constexpr float kWorldExtent = 5000.0f;
// The sweep allocates its handles for this many objects when it is created, so the limit is fixed
// for the life of one Bullet world.
constexpr unsigned kMaxBroadphaseObjects = 16384;

// Farther than any level reaches; keeps Bullet's float maths away from huge numbers.
constexpr float kMaxQueryDistance = 10000.0f;
// Tangential speed below which a contact counts as at rest (static friction applies).
constexpr float kStaticFrictionSpeed = 0.1f;

// Free slots are kept in descending order and handed out lowest first, so that a scene built again
// after everything was freed gets the same slots, and with them the same report order.
void FreeSlot(std::vector<int>& aFree, int aSlot) {
    // With std::greater the search runs over a descending list: freeing 5 into {7, 4, 2} gives {7,
    // 5, 4, 2}, and the next TakeSlot returns 2 from the back.
    aFree.insert(std::upper_bound(aFree.begin(), aFree.end(), aSlot, std::greater<int>()), aSlot);
}

// The lowest free slot, or a new one at the end; its record is left for the caller to make.
template <class Record>
int TakeSlot(std::vector<std::unique_ptr<Record>>& aRecords, std::vector<int>& aFree) {
    // No hole to fill: the vector grows by an empty pointer, which the caller must fill before
    // anything looks the slot up.
    if (aFree.empty()) {
        aRecords.emplace_back();
        return static_cast<int>(aRecords.size()) - 1;
    }
    const int slot = aFree.back();
    aFree.pop_back();
    return slot;
}

// Pose of the object's pivot without its scale: a btTransform holds only rotation and position, so
// scale has to reach Bullet through the shapes that BuildShape makes.
btTransform ObjectPose(const Transform& aTransform) {
    return btTransform(ToBullet(aTransform.rotation()), ToBullet(aTransform.position()));
}

// World pose of the collider's centre rather than of its pivot; the two differ whenever center()
// is not zero.
btTransform ColliderPose(const Collider& aCollider) {
    const Transform& t = *aCollider.transform();
    return btTransform(ToBullet(t.rotation()), ToBullet(t.TransformPoint(aCollider.center())));
}

// A pure translation, multiplied on the right of a pose to shift it along its own axes.
// Offset(com) goes from a body's pivot to its centre of mass and Offset(-com) goes back.
btTransform Offset(const Vector3& aLocal) {
    return btTransform(btQuaternion::getIdentity(), ToBullet(aLocal));
}

// Mirrored objects have negative scale factors, but shape sizes and volumes need positive ones:
// (-2, 1, 1) becomes (2, 1, 1).
Vector3 AbsScale(const Vector3& aScale) {
    return Vector3(std::fabs(aScale.x), std::fabs(aScale.y), std::fabs(aScale.z));
}

// World velocity of the point of the object that lies at aPoint, spin included. Bullet wants the
// point relative to the centre of mass, hence the subtraction; an object that is not a rigid body
// counts as still.
btVector3 VelocityAt(const btCollisionObject* aObject, const btVector3& aPoint) {
    const btRigidBody* body = btRigidBody::upcast(aObject);
    if (!body) return btVector3(0, 0, 0);
    return body->getVelocityInLocalPoint(aPoint - body->getCenterOfMassPosition());
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Records

struct PhysicsWorld::ColliderRecord {
    Collider* collider = nullptr;
    alignas(16) unsigned char storage[Collider::kShapeStorageBytes];
    btCollisionShape* shape = nullptr;
    bool shapeInline = false;
    Vector3 shapeScale{1.0f};
    // The collider's own Bullet object when it is not part of a body's compound.
    std::unique_ptr<btRigidBody> object;
    // Pose relative to the owner body's object, for colliders of their own that follow a body.
    btTransform offset = btTransform::getIdentity();
    int owner = -1;
    int child = -1;
    // The watch of the collider's transform, and the next collider watched with it.
    int watch = -1;
    int nextInWatch = -1;
    uint32_t seenChange = 0;
    bool enabled = false;
    bool dirty = false;
    bool inWorld = false;
    // A static collider whose transform has moved: from then on kinematic.
    bool kinematic = false;
    bool trigger = false;
};

struct PhysicsWorld::BodyRecord {
    Rigidbody* body = nullptr;
    int slot = -1;
    int watch = -1;
    std::unique_ptr<btCompoundShape> compound;
    // Keeps a body without solid colliders (or between rebuilds) a valid Bullet object.
    std::unique_ptr<btSphereShape> placeholder;
    std::unique_ptr<btRigidBody> rb;
    std::vector<int> children;
    // Bullet poses (centre of mass) after the step before last and after the last step.
    btTransform previous = btTransform::getIdentity();
    btTransform current = btTransform::getIdentity();
    btTransform target = btTransform::getIdentity();
    Vector3 scale{1.0f};
    // The centre of mass the Bullet pose stands on, in the object's frame.
    Vector3 com{0.0f};
    // Velocities at the start of the last step: what a contact that began in it came in with.
    btVector3 velocityBefore{0, 0, 0};
    btVector3 angularBefore{0, 0, 0};
    btVector3 centerBefore{0, 0, 0};
    uint32_t seenChange = 0;
    bool hasTarget = false;
    bool movedByTarget = false;
    bool enabled = false;
    bool dirty = false;
    bool inWorld = false;
    bool empty = true;
    bool kinematicInWorld = false;
    bool emptyInWorld = true;
    // Asleep since before the last step began, with previous == current == its Bullet pose and the
    // velocities before the step (zero) taken: a step has nothing to record or write for it as long as
    // it sleeps. Cleared by whatever places or settles the body.
    bool rest = false;

    // Puts the body at an object pose (its pivot) with no move to interpolate, the transform's change
    // count being aChange.
    void Place(const btTransform& aObjectPose, uint32_t aChange) {
        const btTransform pose = aObjectPose * Offset(com);
        rb->setWorldTransform(pose);
        rb->setInterpolationWorldTransform(pose);
        previous = current = pose;
        seenChange = aChange;
        rest = false;
    }
    // Writes a Bullet pose (centre of mass) to the body's transform.
    void WriteTransform(const btTransform& aPose) {
        const btTransform objectPose = aPose * Offset(-com);
        Transform& t = *body->transform();
        t.SetPositionAndRotation(FromBullet(objectPose.getOrigin()), FromBullet(objectPose.getRotation()));
        seenChange = t.changeCount();
    }
};

// Two touching colliders by slot, with a below b, so that one touch has one key whichever way
// round Bullet lists it. The contact data below takes no part in comparisons.
struct PhysicsWorld::Pair {
    int a = -1;
    int b = -1;
    bool trigger = false;
    // The contact for collision enters, as side a sees it.
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    Vector3 relativeVelocity{0.0f};

    // Identity of a touch. The trigger flag belongs to it, so a collider that turns into a trigger
    // while touching gives an exit of one kind and an enter of the other.
    bool SameAs(const Pair& aOther) const {
        return a == aOther.a && b == aOther.b && trigger == aOther.trigger;
    }
    // Must order by the same three fields as SameAs, since ScanContacts sorts with this and merges
    // two sorted lists with it.
    bool operator<(const Pair& aOther) const {
        if (a != aOther.a) return a < aOther.a;
        if (b != aOther.b) return b < aOther.b;
        return trigger < aOther.trigger;
    }
};

// A queued enter or exit. Reports wait in _reports and are delivered in the order they were
// queued.
struct PhysicsWorld::Report {
    Pair pair;
    bool enter = false;
    // A report that must not go out is flagged rather than erased, because a delivery may be
    // walking the list by index.
    bool cancelled = false;
};

// A touching pair as a manifold names it, and which manifold (its index at the scan).
struct PhysicsWorld::ContactKey {
    int a = -1;
    int b = -1;
    bool trigger = false;
    int manifold = -1;

    bool SameAs(const ContactKey& aOther) const {
        return a == aOther.a && b == aOther.b && trigger == aOther.trigger;
    }
    bool operator<(const ContactKey& aOther) const {
        if (a != aOther.a) return a < aOther.a;
        if (b != aOther.b) return b < aOther.b;
        return trigger < aOther.trigger;
    }
    bool operator<(const Pair& aPair) const {
        if (a != aPair.a) return a < aPair.a;
        if (b != aPair.b) return b < aPair.b;
        return trigger < aPair.trigger;
    }
};

// What a manifold stood for when it was last looked at. A manifold Bullet did not touch since (its
// objects asleep or fixed) and whose objects still stand for the same things stands for the same pair.
struct PhysicsWorld::ManifoldEntry {
    const btPersistentManifold* manifold = nullptr;
    ContactKey key;
    uint32_t structure = 0;
    bool emits = false;
    bool dirty = true;
};

// Bullet's dispatcher, telling the world which manifolds come, go or are emptied.
class PhysicsWorld::Dispatcher final : public btCollisionDispatcher {
public:
    Dispatcher(PhysicsWorld& aOwner, btCollisionConfiguration* aConfiguration)
        : btCollisionDispatcher(aConfiguration), _owner(aOwner) {}

    btPersistentManifold* getNewManifold(const btCollisionObject* aA, const btCollisionObject* aB) override {
        btPersistentManifold* m = btCollisionDispatcher::getNewManifold(aA, aB);
        _owner.ManifoldMade(m);
        return m;
    }
    void releaseManifold(btPersistentManifold* aManifold) override {
        _owner.ManifoldReleasing(aManifold);
        btCollisionDispatcher::releaseManifold(aManifold);
    }
    void clearManifold(btPersistentManifold* aManifold) override {
        _owner.ManifoldChanged(aManifold);
        btCollisionDispatcher::clearManifold(aManifold);
    }

private:
    PhysicsWorld& _owner;
};

// Bullet's solver with the materials worked out for exactly the manifolds it solves, between collision
// detection and the solving, so that a material changed this step (the character's friction switch)
// applies to every contact point at once. Manifolds left out (both sides asleep or fixed) are not
// solved, so nothing reads their friction until a later refresh.
class PhysicsWorld::Solver final : public btSequentialImpulseConstraintSolver {
public:
    explicit Solver(PhysicsWorld& aOwner) : _owner(aOwner) {}

    btScalar solveGroup(btCollisionObject** aBodies, int aBodyCount, btPersistentManifold** aManifolds,
                        int aManifoldCount, btTypedConstraint** aConstraints, int aConstraintCount,
                        const btContactSolverInfo& aInfo, btIDebugDraw* aDraw,
                        btDispatcher* aDispatcher) override {
        _owner.RefreshMaterials(aManifolds, aManifoldCount);
        return btSequentialImpulseConstraintSolver::solveGroup(aBodies, aBodyCount, aManifolds,
                                                               aManifoldCount, aConstraints, aConstraintCount,
                                                               aInfo, aDraw, aDispatcher);
    }

private:
    PhysicsWorld& _owner;
};

// Hands Bullet's pairing decision to ShouldPair. The broadphase asks when two bounds begin to
// overlap, not again while they stay overlapped, so NearCallback repeats the test on existing
// pairs.
class PhysicsWorld::PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsWorld& aOwner) : _owner(aOwner) {}
    bool needBroadphaseCollision(btBroadphaseProxy* aA, btBroadphaseProxy* aB) const override {
        return _owner.ShouldPair(static_cast<const btCollisionObject*>(aA->m_clientObject),
                                 static_cast<const btCollisionObject*>(aB->m_clientObject));
    }

private:
    const PhysicsWorld& _owner;
};

namespace {
void NearCallback(btBroadphasePair& aPair, btCollisionDispatcher& aDispatcher,
                  const btDispatcherInfo& aInfo) {
    PhysicsWorld::Current().NearPair(aPair, aDispatcher, aInfo);
}
}  // namespace

// ---------------------------------------------------------------------------------------------------
// World

PhysicsWorld& PhysicsWorld::Current() {
    // Never destroyed: components freed during static destruction still unregister.
    static PhysicsWorld* world = new PhysicsWorld();
    return *world;
}

PhysicsWorld::PhysicsWorld() : _filter(std::make_unique<PairFilter>(*this)) {
    ResetSettings();
    Reserve(1024, 256);
    _touching.reserve(1024);
    _merged.reserve(1024);
    _keys.reserve(1024);
    _manifolds.reserve(1024);
    _reports.reserve(256);
    _scratchColliders.reserve(64);
    _scratchSlots.reserve(64);
    _foundHits.reserve(64);
    _manifoldScratch.reserve(16);
    _queryObject.setCollisionShape(&_querySphere);
    _queryObject.setUserIndex(kKindNone);
}

PhysicsWorld::~PhysicsWorld() {
    _colliders.clear();
    _bodies.clear();
    DestroyBulletWorld();
}

void PhysicsWorld::CreateBulletWorld() {
    _configuration = std::make_unique<btDefaultCollisionConfiguration>();
    _manifolds.clear();
    _keysChanged = true;
    _dispatcher = std::make_unique<Dispatcher>(*this, _configuration.get());
    _dispatcher->setNearCallback(&NearCallback);
    // Sweep and prune rather than Bullet's tree broadphase: the tree reorders its nodes by their memory
    // addresses, so the order in which pairs are found (and with it the solver's order) would depend on
    // the heap. The sweep's order depends on positions only.
    _broadphase = std::make_unique<bt32BitAxisSweep3>(btVector3(-kWorldExtent, -kWorldExtent, -kWorldExtent),
                                                      btVector3(kWorldExtent, kWorldExtent, kWorldExtent),
                                                      kMaxBroadphaseObjects);
    _solver = std::make_unique<Solver>(*this);
    _world = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                       _configuration.get());
    _world->setGravity(ToBullet(_gravity));
    // Static objects only move when a transform moves them, and then Sync updates their bounds.
    _world->setForceUpdateAllAabbs(false);
    _world->getPairCache()->setOverlapFilterCallback(_filter.get());
}

void PhysicsWorld::DestroyBulletWorld() {
    _world.reset();
    _solver.reset();
    _broadphase.reset();
    _dispatcher.reset();
    _configuration.reset();
    _manifolds.clear();
    _keysChanged = true;
}

// Makes the Bullet world at the first add, and makes a new one at the first add after it ran
// empty. A scene loaded after another thus starts with a fresh broadphase, dispatcher and solver,
// with no order or cached state left from before.
void PhysicsWorld::EnsureBulletWorld() {
    if (_world && !_renewWorld) return;
    if (_objectsInWorld == 0) {
        DestroyBulletWorld();
        CreateBulletWorld();
    }
    _renewWorld = false;
}

// Group and mask let everything through, since pairing is decided by PairFilter. The count kept
// here must match the world's content, because EnsureBulletWorld replaces the world when it reads
// zero.
void PhysicsWorld::AddObject(btRigidBody* aObject) {
    EnsureBulletWorld();
    _world->addRigidBody(aObject, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    ++_objectsInWorld;
}

void PhysicsWorld::RemoveObject(btRigidBody* aObject) {
    _world->removeRigidBody(aObject);
    // The world is only flagged when its last object leaves; the replacement waits for the next
    // AddObject, so callers may go on using _world.
    if (--_objectsInWorld == 0) _renewWorld = true;
}

void PhysicsWorld::Reserve(int aColliders, int aBodies) {
    const size_t colliders = static_cast<size_t>(std::max(aColliders, 0));
    const size_t bodies = static_cast<size_t>(std::max(aBodies, 0));
    _colliders.reserve(colliders);
    _freeColliders.reserve(colliders);
    _dirtyColliders.reserve(colliders);
    _bodies.reserve(bodies);
    _freeBodies.reserve(bodies);
    _dirtyBodies.reserve(bodies);
    _watches.reserve(colliders + bodies);
    _freeWatches.reserve(colliders + bodies);
    _movedBodies.reserve(bodies);
    _movedColliders.reserve(colliders);
    _targets.reserve(bodies);
    _worldBodies.reserve(bodies);
    _interpolating.reserve(bodies);
    Transform::ReserveMovedQueue(colliders + bodies);
}

// Restores gravity and lets every layer collide with every other. The pairs already in the
// broadphase were filtered by the old masks, hence the refilter.
void PhysicsWorld::ResetSettings() {
    SetGravity(Vector3(0.0f, -9.81f, 0.0f));
    for (uint32_t& mask : _layerMasks)
        mask = 0xFFFFFFFFu;
    _refilterAll = true;
}

// Remembered even when there is no Bullet world yet; CreateBulletWorld passes the stored value on.
void PhysicsWorld::SetGravity(const Vector3& aGravity) {
    _gravity = aGravity;
    if (_world) _world->setGravity(ToBullet(aGravity));
}

void PhysicsWorld::IgnoreLayerCollision(int aLayerA, int aLayerB, bool aIgnore) {
    if (aLayerA < 0 || aLayerA >= 32 || aLayerB < 0 || aLayerB >= 32) {
        log::Error("Physics.IgnoreLayerCollision: layers are 0..31 (got " + std::to_string(aLayerA) +
                   " and " + std::to_string(aLayerB) + ").");
        return;
    }
    const uint32_t before = _layerMasks[aLayerA];
    if (aIgnore) {
        // The table is kept symmetric: ignoring layers 3 and 5 clears bit 5 in row 3 and bit 3 in
        // row 5. LayersCollide can then read either row, and comparing one row is enough to see a
        // change.
        _layerMasks[aLayerA] &= ~(1u << aLayerB);
        _layerMasks[aLayerB] &= ~(1u << aLayerA);
    } else {
        _layerMasks[aLayerA] |= 1u << aLayerB;
        _layerMasks[aLayerB] |= 1u << aLayerA;
    }
    // The broadphase pairs objects only when they begin to overlap: re-adding everything lets pairs that
    // were refused before be found.
    if (_layerMasks[aLayerA] != before) _refilterAll = true;
}

void PhysicsWorld::RefilterAll() {
    _refilterAll = false;
    if (!_world || _objectsInWorld == 0) return;
    ++_structure;
    // Bodies first, then colliders, in record order: the same order every time.
    auto eachInWorld = [this](auto&& aDo) {
        for (auto& b : _bodies) {
            if (b && b->inWorld) aDo(b->rb.get());
        }
        for (auto& r : _colliders) {
            if (r && r->inWorld) aDo(r->object.get());
        }
    };
    eachInWorld([this](btRigidBody* aObject) { _world->removeRigidBody(aObject); });
    eachInWorld([this](btRigidBody* aObject) {
        _world->addRigidBody(aObject, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    });
}

// A layer outside 0..31 has no row in the table and collides with everything; testing first also
// avoids a shift by 32 or more, which is undefined.
bool PhysicsWorld::LayersCollide(int aLayerA, int aLayerB) const {
    if (aLayerA < 0 || aLayerA >= 32 || aLayerB < 0 || aLayerB >= 32) return true;
    return (_layerMasks[aLayerA] & (1u << aLayerB)) != 0;
}

// ---------------------------------------------------------------------------------------------------
// Object descriptions

int PhysicsWorld::ColliderSlotOf(const btCollisionObject* aObject, int aChildIndex) const {
    // Turns a Bullet object and child index into a collider slot, or -1 when no single collider
    // can be named.
    const int kind = aObject->getUserIndex();
    const int slot = aObject->getUserIndex2();
    // The child index is ignored for a collider of its own, since for a mesh it may be a triangle
    // number.
    if (kind == kKindCollider) return slot;
    if (kind != kKindBody) return -1;
    const BodyRecord& b = *_bodies[static_cast<size_t>(slot)];
    if (aChildIndex >= 0 && aChildIndex < static_cast<int>(b.children.size())) {
        return b.children[static_cast<size_t>(aChildIndex)];
    }
    // Without a child index a body can answer only if it has exactly one part. An index past the
    // end gives -1 even then, which is what ends the loop in ObjectMayPass.
    return b.children.size() == 1 && aChildIndex < 0 ? b.children[0] : -1;
}

// Null for a slot that is out of range or has been freed, so -1 from ColliderSlotOf can be passed
// straight in.
Collider* PhysicsWorld::ColliderAt(int aSlot) const {
    if (aSlot < 0 || aSlot >= static_cast<int>(_colliders.size())) return nullptr;
    const auto& r = _colliders[static_cast<size_t>(aSlot)];
    return r ? r->collider : nullptr;
}

// Reduces a Bullet object to what pair filtering and contact scanning ask about: its layer, the
// body it moves with, and whether it is a trigger, dynamic or empty.
PhysicsWorld::ObjectInfo PhysicsWorld::Describe(const btCollisionObject* aObject) const {
    ObjectInfo info;
    const int kind = aObject->getUserIndex();
    const int slot = aObject->getUserIndex2();
    if (kind == kKindCollider) {
        const ColliderRecord& r = *_colliders[static_cast<size_t>(slot)];
        info.layer = r.collider->gameObject()->layer();
        info.owner = r.owner;
        info.trigger = r.trigger;
    } else if (kind == kKindBody) {
        const BodyRecord& b = *_bodies[static_cast<size_t>(slot)];
        // A body pairs as a whole by its own object's layer. Queries differ: QueryFilter looks at
        // the layer of each part.
        info.layer = b.body->gameObject()->layer();
        info.owner = slot;
        info.dynamic = !b.body->isKinematic();
        info.empty = b.empty;
    } else {
        // An object of neither kind counts as empty, so it never pairs.
        info.empty = true;
    }
    return info;
}

// Decides whether two Bullet objects may collide. It is asked when the broadphase finds a pair and
// again before each narrow test, so it has to stay cheap and symmetric in its two arguments.
bool PhysicsWorld::ShouldPair(const btCollisionObject* aA, const btCollisionObject* aB) const {
    const ObjectInfo a = Describe(aA);
    const ObjectInfo b = Describe(aB);
    if (a.empty || b.empty) return false;
    // Parts of one body never meet, and fixed geometry never meets fixed geometry.
    if (a.owner >= 0 && a.owner == b.owner) return false;
    // An owner below zero means no body carries the object. This holds for triggers too: a fixed
    // trigger and a fixed wall give no report, while a trigger carried by a kinematic body passes
    // on.
    if (a.owner < 0 && b.owner < 0) return false;
    // Solid kinematic or static against solid kinematic or static: no response and nothing to report.
    if (!a.trigger && !b.trigger && !a.dynamic && !b.dynamic) return false;
    return LayersCollide(a.layer, b.layer);
}

// Pairs whose layers stopped colliding since the broadphase paired them lose their contacts. Nothing
// but a layer change can stop a paired couple from colliding (everything else re-adds the objects), so
// the layers are looked at only in steps after a layer changed, or after a pair was refused (it stays
// paired, and refused, until its layers allow it again).
void PhysicsWorld::NearPair(btBroadphasePair& aPair, btCollisionDispatcher& aDispatcher,
                            const btDispatcherInfo& aInfo) {
    const auto* o0 = static_cast<const btCollisionObject*>(aPair.m_pProxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(aPair.m_pProxy1->m_clientObject);
    if (_checkPairs && !ShouldPair(o0, o1)) {
        _pairsRefused = true;
        ClearPairContacts(aPair);
        return;
    }
    // Bullet updates the pair's manifolds only when one side is awake; those are the ones to read again.
    const bool updated = aDispatcher.needsCollision(o0, o1);
    btCollisionDispatcher::defaultNearCallback(aPair, aDispatcher, aInfo);
    if (!updated || !aPair.m_algorithm) return;
    _manifoldScratch.resizeNoInitialize(0);
    aPair.m_algorithm->getAllContactManifolds(_manifoldScratch);
    for (int i = 0; i < _manifoldScratch.size(); ++i)
        MarkManifold(_manifoldScratch[i]);
}

void PhysicsWorld::ClearPairContacts(btBroadphasePair& aPair) {
    if (!aPair.m_algorithm) return;
    _manifoldScratch.resizeNoInitialize(0);
    aPair.m_algorithm->getAllContactManifolds(_manifoldScratch);
    for (int i = 0; i < _manifoldScratch.size(); ++i) {
        _manifoldScratch[i]->clearManifold();
        MarkManifold(_manifoldScratch[i]);
    }
}

// The entries follow the dispatcher's array, which files each manifold at its m_index1a and fills a gap
// with the last one.
void PhysicsWorld::ManifoldMade(btPersistentManifold* aManifold) {
    ManifoldEntry entry;
    entry.manifold = aManifold;
    if (aManifold->m_index1a == static_cast<int>(_manifolds.size())) {
        _manifolds.push_back(entry);
    } else {
        _keysChanged = true;  // out of step: the scan rebuilds every entry
    }
}

void PhysicsWorld::ManifoldReleasing(btPersistentManifold* aManifold) {
    const size_t index = static_cast<size_t>(aManifold->m_index1a);
    if (index >= _manifolds.size() || _manifolds[index].manifold != aManifold) {
        _keysChanged = true;
        return;
    }
    if (_manifolds[index].emits) _keysChanged = true;
    _manifolds[index] = _manifolds.back();
    _manifolds.pop_back();
}

void PhysicsWorld::ManifoldChanged(btPersistentManifold* aManifold) {
    MarkManifold(aManifold);
}

void PhysicsWorld::MarkManifold(btPersistentManifold* aManifold) {
    const size_t index = static_cast<size_t>(aManifold->m_index1a);
    if (index < _manifolds.size() && _manifolds[index].manifold == aManifold) _manifolds[index].dirty = true;
}

// The nearest enabled body at or above the collider. A disabled body is skipped rather than ending
// the search, so its colliders may attach to one further up; null means fixed geometry.
Rigidbody* PhysicsWorld::ResolveOwner(const Collider& aCollider) const {
    for (const Transform* t = aCollider.transform(); t; t = t->parent()) {
        Rigidbody* body = t->gameObject()->GetComponent<Rigidbody>();
        if (body && body->_slot >= 0 && _bodies[static_cast<size_t>(body->_slot)]->enabled) return body;
    }
    return nullptr;
}

// Where the body's pivot is now: taken from Bullet while the transform is as physics left it,
// otherwise from the transform.
btTransform PhysicsWorld::BodyObjectPose(const Rigidbody& aBody) const {
    const Transform& t = *aBody.transform();
    if (aBody._slot < 0) return ObjectPose(t);
    const BodyRecord& b = *_bodies[static_cast<size_t>(aBody._slot)];
    // A transform moved by hand since the physics last wrote it is where the body is going.
    if (!b.enabled || t.changeCount() != b.seenChange) return ObjectPose(t);
    // The Bullet pose is preferred because the transform may show an interpolated pose that lags
    // behind the simulation.
    return b.rb->getWorldTransform() * Offset(-b.com);
}

// ---------------------------------------------------------------------------------------------------
// Watches

int PhysicsWorld::WatchOf(Transform& aTransform) {
    const int key = aTransform.watchKey();
    if (key >= 0 && key < static_cast<int>(_watches.size()) &&
        _watches[static_cast<size_t>(key)].transform == &aTransform) {
        return key;
    }
    int slot;
    if (_freeWatches.empty()) {
        slot = static_cast<int>(_watches.size());
        _watches.emplace_back();
    } else {
        slot = _freeWatches.back();
        _freeWatches.pop_back();
    }
    _watches[static_cast<size_t>(slot)] = Watch{&aTransform, -1, -1};
    aTransform.SetWatchKey(slot);
    return slot;
}

void PhysicsWorld::ReleaseWatch(int aWatch) {
    Watch& w = _watches[static_cast<size_t>(aWatch)];
    if (w.body >= 0 || w.firstCollider >= 0) return;
    w.transform->SetWatchKey(-1);
    w.transform = nullptr;
    _freeWatches.push_back(aWatch);
}

void PhysicsWorld::UnlinkFromWatch(int aSlot) {
    ColliderRecord& r = *_colliders[static_cast<size_t>(aSlot)];
    if (r.watch < 0) return;
    Watch& w = _watches[static_cast<size_t>(r.watch)];
    int* link = &w.firstCollider;
    while (*link >= 0 && *link != aSlot)
        link = &_colliders[static_cast<size_t>(*link)]->nextInWatch;
    if (*link == aSlot) *link = r.nextInWatch;
    const int watch = r.watch;
    r.watch = r.nextInWatch = -1;
    ReleaseWatch(watch);
}

// The records whose transforms moved since the last sync, each once, in record order (the order the
// world visits them in, whatever order they moved in).
void PhysicsWorld::TakeMovedTransforms() {
    for (Transform* t : Transform::MovedQueue()) {
        if (!t) continue;
        const int key = t->watchKey();
        if (key < 0 || key >= static_cast<int>(_watches.size())) continue;
        const Watch& w = _watches[static_cast<size_t>(key)];
        if (w.transform != t) continue;
        if (w.body >= 0) _movedBodies.push_back(w.body);
        for (int c = w.firstCollider; c >= 0; c = _colliders[static_cast<size_t>(c)]->nextInWatch)
            _movedColliders.push_back(c);
    }
    Transform::ClearMovedQueue();
    for (std::vector<int>* list : {&_movedBodies, &_movedColliders}) {
        std::sort(list->begin(), list->end());
        list->erase(std::unique(list->begin(), list->end()), list->end());
    }
}

void PhysicsWorld::AddFollower(int aSlot) {
    auto at = std::lower_bound(_followers.begin(), _followers.end(), aSlot);
    if (at == _followers.end() || *at != aSlot) _followers.insert(at, aSlot);
}

void PhysicsWorld::RemoveFollower(int aSlot) {
    auto at = std::lower_bound(_followers.begin(), _followers.end(), aSlot);
    if (at != _followers.end() && *at == aSlot) _followers.erase(at);
}

void PhysicsWorld::AddToWorldList(BodyRecord& aBody) {
    auto at = std::lower_bound(_worldBodies.begin(), _worldBodies.end(), &aBody,
                               [](const BodyRecord* x, const BodyRecord* y) { return x->slot < y->slot; });
    _worldBodies.insert(at, &aBody);
}

void PhysicsWorld::RemoveFromWorldList(BodyRecord& aBody) {
    auto at = std::lower_bound(_worldBodies.begin(), _worldBodies.end(), &aBody,
                               [](const BodyRecord* x, const BodyRecord* y) { return x->slot < y->slot; });
    if (at != _worldBodies.end() && *at == &aBody) _worldBodies.erase(at);
}

// ---------------------------------------------------------------------------------------------------
// Colliders

void PhysicsWorld::ColliderEnabled(Collider& aCollider) {
    if (aCollider._slot < 0) {
        const int slot = TakeSlot(_colliders, _freeColliders);
        _colliders[static_cast<size_t>(slot)] = std::make_unique<ColliderRecord>();
        ColliderRecord& r = *_colliders[static_cast<size_t>(slot)];
        r.collider = &aCollider;
        r.watch = WatchOf(*aCollider.transform());
        Watch& w = _watches[static_cast<size_t>(r.watch)];
        r.nextInWatch = w.firstCollider;
        w.firstCollider = slot;
        aCollider._slot = slot;
    }
    ColliderRecord& r = *_colliders[static_cast<size_t>(aCollider._slot)];
    r.enabled = true;
    r.kinematic = false;
    MarkColliderDirty(aCollider._slot);
}

void PhysicsWorld::ColliderDisabled(Collider& aCollider) {
    if (aCollider._slot < 0) return;
    ColliderRecord& r = *_colliders[static_cast<size_t>(aCollider._slot)];
    if (!r.enabled) return;
    r.enabled = false;
    ++_structure;
    // A body's part leaves with the body's rebuild, before the next step or query.
    if (r.child >= 0 && r.owner >= 0) MarkBodyDirty(r.owner);
    RemoveStandalone(r);
    // Out of the world first, so that queries made by the exit handlers no longer see it.
    FlushPairs(aCollider._slot);
}

void PhysicsWorld::ColliderFreeing(Collider& aCollider) {
    const int slot = aCollider._slot;
    if (slot < 0) return;
    ColliderDisabled(aCollider);
    FlushPairs(slot);
    for (Report& report : _reports) {
        if (report.pair.a == slot || report.pair.b == slot) report.cancelled = true;
    }
    ColliderRecord& r = *_colliders[static_cast<size_t>(slot)];
    if (r.child >= 0 && r.owner >= 0) {
        // Its shape is about to go: the body lets go of it now, and rebuilds without it.
        BodyRecord& b = *_bodies[static_cast<size_t>(r.owner)];
        ClearCompound(b);
        UseShape(b, b.compound.get());
        MarkBodyDirty(r.owner);
    }
    r.object.reset();
    DestroyShape(r);
    UnlinkFromWatch(slot);
    RemoveFollower(slot);
    ++_structure;
    _colliders[static_cast<size_t>(slot)].reset();
    // A stale entry would rebuild the slot's next tenant out of turn.
    std::erase(_dirtyColliders, slot);
    std::erase(_movedColliders, slot);
    FreeSlot(_freeColliders, slot);
    aCollider._slot = -1;
}

void PhysicsWorld::ColliderChanged(Collider& aCollider) {
    if (aCollider._slot < 0) return;
    ColliderRecord& r = *_colliders[static_cast<size_t>(aCollider._slot)];
    // A disabled collider needs no mark, as ColliderEnabled always queues a rebuild.
    if (!r.enabled) return;
    // A collider of its own lets go of its old shape now (a mesh frees it right after this call); a
    // body's part is rebuilt in place with the body, before the next step or query.
    RemoveStandalone(r);
    MarkColliderDirty(aCollider._slot);
}

// Queues the slot for the next Sync. The flag and the list go together: Sync clears the flag just
// before it rebuilds the slot, so a change made later is queued again.
void PhysicsWorld::MarkColliderDirty(int aSlot) {
    ColliderRecord& r = *_colliders[static_cast<size_t>(aSlot)];
    if (r.dirty) return;
    r.dirty = true;
    _dirtyColliders.push_back(aSlot);
}

void PhysicsWorld::MarkBodyDirty(int aSlot) {
    BodyRecord& b = *_bodies[static_cast<size_t>(aSlot)];
    if (b.dirty) return;
    b.dirty = true;
    _dirtyBodies.push_back(aSlot);
}

void PhysicsWorld::RemoveStandalone(ColliderRecord& aRecord) {
    if (!aRecord.inWorld) return;
    RemoveObject(aRecord.object.get());
    aRecord.inWorld = false;
    RemoveFollower(aRecord.object->getUserIndex2());
}

// Asks the collider to build its shape at the current scale; false means there is nothing to
// collide with.
bool PhysicsWorld::BuildShape(ColliderRecord& aRecord) {
    DestroyShape(aRecord);
    const Vector3 scale = aRecord.collider->transform()->lossyScale();
    btCollisionShape* shape = aRecord.collider->BuildShape(aRecord.storage, AbsScale(scale));
    aRecord.shape = shape;
    // The collider may build in the storage it was given or return a shape it keeps itself;
    // comparing addresses tells which, and with it who destroys the shape.
    aRecord.shapeInline = shape && static_cast<void*>(shape) == static_cast<void*>(aRecord.storage);
    aRecord.shapeScale = scale;
    return shape != nullptr;
}

void PhysicsWorld::DestroyShape(ColliderRecord& aRecord) {
    // A shape placed in storage was never allocated by itself, so its destructor is called without
    // a delete.
    if (aRecord.shape && aRecord.shapeInline) aRecord.shape->~btCollisionShape();
    aRecord.shape = nullptr;
    aRecord.shapeInline = false;
}

void PhysicsWorld::RebuildCollider(int aSlot) {
    ColliderRecord& r = *_colliders[static_cast<size_t>(aSlot)];
    if (!r.enabled) return;
    Collider& c = *r.collider;
    Rigidbody* owner = ResolveOwner(c);
    const int ownerSlot = owner ? owner->_slot : -1;
    const bool asChild = ownerSlot >= 0 && !c.isTrigger() && c.IsConvex();

    // Leave the old place: the old body rebuilds without it later in this sync, before Bullet looks.
    if (r.owner >= 0 && (r.owner != ownerSlot || !asChild)) MarkBodyDirty(r.owner);
    RemoveStandalone(r);
    ++_structure;
    r.owner = ownerSlot;
    r.trigger = c.isTrigger();
    if (asChild) {
        MarkBodyDirty(ownerSlot);
        return;
    }

    if (!BuildShape(r)) return;  // nothing to collide with (an empty mesh)
    if (!r.object) {
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, r.shape);
        r.object = std::make_unique<btRigidBody>(info);
        r.object->setUserIndex(kKindCollider);
        r.object->setUserIndex2(aSlot);
    } else {
        r.object->setCollisionShape(r.shape);
    }
    btRigidBody& o = *r.object;
    int flags = o.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (r.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (ownerSlot >= 0 || r.kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        o.setCollisionFlags(flags);
        o.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        o.setCollisionFlags(flags);
        o.forceActivationState(ACTIVE_TAG);
    }
    const btTransform pose = ColliderPose(c);
    if (ownerSlot >= 0) r.offset = BodyObjectPose(*owner).inverse() * pose;
    o.setWorldTransform(pose);
    o.setInterpolationWorldTransform(pose);
    o.setLinearVelocity(btVector3(0, 0, 0));
    o.setAngularVelocity(btVector3(0, 0, 0));
    r.seenChange = c.transform()->changeCount();
    AddObject(&o);
    r.inWorld = true;
    if (ownerSlot >= 0) AddFollower(aSlot);
}

void PhysicsWorld::GetStaticColliders(std::vector<Collider*>& aOut, LayerMask aMask) const {
    aOut.clear();
    for (const auto& r : _colliders) {
        if (!r || !r->enabled || r->owner >= 0 || r->collider->isTrigger()) continue;
        if (!aMask.Contains(r->collider->gameObject()->layer())) continue;
        aOut.push_back(r->collider);
    }
}

// ---------------------------------------------------------------------------------------------------
// Bodies

void PhysicsWorld::BodyEnabled(Rigidbody& aBody) {
    if (aBody._slot < 0) {
        const int slot = TakeSlot(_bodies, _freeBodies);
        auto b = std::make_unique<BodyRecord>();
        b->body = &aBody;
        b->compound = std::make_unique<btCompoundShape>(false, 4);
        b->placeholder = std::make_unique<btSphereShape>(0.05f);
        b->compound->addChildShape(btTransform::getIdentity(), b->placeholder.get());
        btRigidBody::btRigidBodyConstructionInfo info(aBody._mass, nullptr, b->compound.get());
        b->rb = std::make_unique<btRigidBody>(info);
        b->rb->setUserIndex(kKindBody);
        b->rb->setUserIndex2(slot);
        b->children.reserve(4);
        b->slot = slot;
        b->watch = WatchOf(*aBody.transform());
        _watches[static_cast<size_t>(b->watch)].body = slot;
        _bodies[static_cast<size_t>(slot)] = std::move(b);
        aBody._slot = slot;
    }
    BodyRecord& b = *_bodies[static_cast<size_t>(aBody._slot)];
    b.enabled = true;
    b.hasTarget = false;
    b.com = aBody._centerOfMass;
    b.Place(ObjectPose(*aBody.transform()), aBody.transform()->changeCount());
    b.rb->setLinearVelocity(ToBullet(aBody._velocity));
    b.rb->setAngularVelocity(ToBullet(aBody._angularVelocity));
    aBody._body = b.rb.get();
    MarkBodyDirty(aBody._slot);
    // Colliders at and below the body may move with it from now on.
    _scratchColliders.clear();
    aBody.gameObject()->GetComponentsInChildren<Collider>(_scratchColliders);
    for (Collider* c : _scratchColliders) {
        if (c->_slot >= 0 && _colliders[static_cast<size_t>(c->_slot)]->enabled) MarkColliderDirty(c->_slot);
    }
}

void PhysicsWorld::BodyDisabled(Rigidbody& aBody) {
    if (aBody._slot < 0) return;
    BodyRecord& b = *_bodies[static_cast<size_t>(aBody._slot)];
    if (!b.enabled) return;
    aBody._velocity = FromBullet(b.rb->getLinearVelocity());
    aBody._angularVelocity = FromBullet(b.rb->getAngularVelocity());
    b.enabled = false;
    b.hasTarget = false;
    ++_structure;
    ClearCompound(b);
    UseShape(b, b.compound.get());
    // Its colliders become static, or move with a body further up.
    for (size_t i = 0; i < _colliders.size(); ++i) {
        const auto& r = _colliders[i];
        if (r && r->enabled && r->owner == aBody._slot) MarkColliderDirty(static_cast<int>(i));
    }
    if (b.inWorld) {
        RemoveObject(b.rb.get());
        b.inWorld = false;
        RemoveFromWorldList(b);
    }
    aBody._body = nullptr;
}

void PhysicsWorld::BodyFreeing(Rigidbody& aBody) {
    const int slot = aBody._slot;
    if (slot < 0) return;
    BodyDisabled(aBody);
    for (size_t i = 0; i < _colliders.size(); ++i) {
        const auto& r = _colliders[i];
        if (r && r->owner == slot) {
            // Static from now on: the next sync looks at whether its transform moved, as it does for
            // every static collider.
            if (r->inWorld) {
                RemoveFollower(static_cast<int>(i));
                _movedColliders.push_back(static_cast<int>(i));
            }
            r->owner = -1;
            r->child = -1;
        }
    }
    BodyRecord& b = *_bodies[static_cast<size_t>(slot)];
    _watches[static_cast<size_t>(b.watch)].body = -1;
    ReleaseWatch(b.watch);
    ++_structure;
    _bodies[static_cast<size_t>(slot)].reset();
    std::erase(_dirtyBodies, slot);
    std::erase(_movedBodies, slot);
    std::erase(_targets, slot);
    FreeSlot(_freeBodies, slot);
    aBody._slot = -1;
}

void PhysicsWorld::ClearCompound(BodyRecord& aBody) {
    ++_structure;
    btCompoundShape& compound = *aBody.compound;
    for (int i = compound.getNumChildShapes(); i-- > 0;)
        compound.removeChildShapeByIndex(i);
    for (int slot : aBody.children) {
        if (const auto& r = _colliders[static_cast<size_t>(slot)]) r->child = -1;
    }
    aBody.children.clear();
    compound.addChildShape(btTransform::getIdentity(), aBody.placeholder.get());
    compound.recalculateLocalAabb();
    aBody.empty = true;
}

void PhysicsWorld::UseShape(BodyRecord& aBody, btCollisionShape* aShape) {
    // The same pointer needs nothing: a compound is edited in place, and a shape rebuilt in a
    // collider's storage keeps its address and its type.
    if (aBody.rb->getCollisionShape() == aShape) return;
    // Pairs hold collision algorithms made for the old shape's type.
    if (aBody.inWorld) {
        _broadphase->getOverlappingPairCache()->cleanProxyFromPairs(aBody.rb->getBroadphaseHandle(),
                                                                    _dispatcher.get());
    }
    aBody.rb->setCollisionShape(aShape);
}

void PhysicsWorld::BodyChanged(Rigidbody& aBody) {
    if (aBody._slot < 0) return;
    BodyRecord& b = *_bodies[static_cast<size_t>(aBody._slot)];
    if (!b.enabled) return;
    ApplyBodySettings(b);
}

void PhysicsWorld::BodyCenterChanged(Rigidbody& aBody) {
    if (aBody._slot < 0 || !_bodies[static_cast<size_t>(aBody._slot)]->enabled) return;
    // The compound's children are placed relative to the centre of mass, so a new centre needs a
    // full rebuild and not just new settings.
    MarkBodyDirty(aBody._slot);
}

void PhysicsWorld::ApplyBodySettings(BodyRecord& aBody) {
    Rigidbody& body = *aBody.body;
    btRigidBody& rb = *aBody.rb;
    ++_structure;
    aBody.rest = false;
    const bool kinematic = body._isKinematic;
    int flags = rb.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (aBody.empty) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    rb.setCollisionFlags(flags);

    if (kinematic) {
        rb.setMassProps(0.0f, btVector3(0, 0, 0));
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
        rb.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(0, 0, 0);
        if (aBody.empty) {
            aBody.placeholder->calculateLocalInertia(body._mass, inertia);
        } else {
            rb.getCollisionShape()->calculateLocalInertia(body._mass, inertia);
        }
        rb.setMassProps(body._mass, inertia);
        if (rb.getActivationState() == DISABLE_DEACTIVATION) rb.forceActivationState(ACTIVE_TAG);
    }
    rb.updateInertiaTensor();

    const int c = body._constraints;
    rb.setLinearFactor(btVector3((c & kFreezePositionX) ? 0.0f : 1.0f, (c & kFreezePositionY) ? 0.0f : 1.0f,
                                 (c & kFreezePositionZ) ? 0.0f : 1.0f));
    rb.setAngularFactor(btVector3((c & kFreezeRotationX) ? 0.0f : 1.0f, (c & kFreezeRotationY) ? 0.0f : 1.0f,
                                  (c & kFreezeRotationZ) ? 0.0f : 1.0f));
    if (body._useGravity && !kinematic) {
        rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(ToBullet(_gravity));
    } else {
        rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(btVector3(0, 0, 0));
    }
    rb.setDamping(0.0f, 0.0f);
    rb.setSleepingThresholds(0.1f, 0.1f);

    // Bullet files bodies by kind when they are added; a change of kind or of contact response re-adds
    // (unless a rebuild is due, which settles it).
    if (aBody.inWorld && !aBody.dirty &&
        (kinematic != aBody.kinematicInWorld || aBody.empty != aBody.emptyInWorld)) {
        RemoveObject(&rb);
        AddObject(&rb);
    }
    aBody.kinematicInWorld = kinematic;
    aBody.emptyInWorld = aBody.empty;
}

void PhysicsWorld::RebuildBody(int aSlot) {
    BodyRecord& b = *_bodies[static_cast<size_t>(aSlot)];
    if (!b.enabled) return;
    Rigidbody& body = *b.body;
    const btTransform objectPose = BodyObjectPose(body);
    const btTransform toLocal = objectPose.inverse();
    ClearCompound(b);

    // The solid convex colliders that move with this body, in hierarchy order.
    _scratchColliders.clear();
    body.gameObject()->GetComponentsInChildren<Collider>(_scratchColliders);
    _scratchSlots.clear();
    Vector3 weighted(0.0f);
    float volume = 0.0f;
    for (Collider* c : _scratchColliders) {
        if (c->_slot < 0) continue;
        ColliderRecord& r = *_colliders[static_cast<size_t>(c->_slot)];
        if (!r.enabled || r.dirty || r.owner != aSlot || r.trigger || !c->IsConvex()) continue;
        if (!BuildShape(r)) continue;
        const btTransform rel = toLocal * ColliderPose(*c);
        r.offset = rel;
        const float v = std::max(c->Volume(AbsScale(r.shapeScale)), 1e-6f);
        weighted += FromBullet(rel.getOrigin()) * v;
        volume += v;
        _scratchSlots.push_back(c->_slot);
    }
    if (!body._centerOfMassSet) body._centerOfMass = volume > 0.0f ? weighted / volume : Vector3(0.0f);
    b.com = body._centerOfMass;
    const btTransform fromCenter = Offset(-b.com);
    btCollisionShape* shape = b.compound.get();
    const ColliderRecord* only =
        _scratchSlots.size() == 1 ? _colliders[static_cast<size_t>(_scratchSlots[0])].get() : nullptr;
    if (only && (fromCenter * only->offset).getOrigin().length2() < 1e-12f &&
        only->offset.getRotation().angleShortestPath(btQuaternion::getIdentity()) < 1e-6f) {
        // One shape centred on the centre of mass (a crate, a ball, a character): the body uses it
        // directly. Bullet's compound pairs allocate whenever they are made or their compound changes.
        ColliderRecord& r = *_colliders[static_cast<size_t>(_scratchSlots[0])];
        r.child = 0;
        b.children.push_back(_scratchSlots[0]);
        shape = r.shape;
        b.empty = false;
    } else if (!_scratchSlots.empty()) {
        b.compound->removeChildShapeByIndex(0);  // the placeholder
        for (int slot : _scratchSlots) {
            ColliderRecord& r = *_colliders[static_cast<size_t>(slot)];
            r.child = static_cast<int>(b.children.size());
            b.children.push_back(slot);
            b.compound->addChildShape(fromCenter * r.offset, r.shape);
        }
        b.compound->recalculateLocalAabb();
        b.empty = false;
    }
    b.scale = body.transform()->lossyScale();
    UseShape(b, shape);

    b.Place(objectPose, body.transform()->changeCount());
    b.dirty = false;
    ApplyBodySettings(b);
    if (!b.inWorld) {
        AddObject(b.rb.get());
        b.inWorld = true;
        b.kinematicInWorld = body._isKinematic;
        b.emptyInWorld = b.empty;
        AddToWorldList(b);
    } else {
        _world->updateSingleAabb(b.rb.get());
    }
    if (!body._isKinematic) b.rb->activate(true);
}

void PhysicsWorld::SetMoveTarget(Rigidbody& aBody, const Vector3* aPosition, const Quaternion* aRotation) {
    if (aBody._slot < 0 || !_bodies[static_cast<size_t>(aBody._slot)]->enabled) {
        if (aPosition) aBody.transform()->SetPosition(*aPosition);
        if (aRotation) aBody.transform()->SetRotation(*aRotation);
        return;
    }
    BodyRecord& b = *_bodies[static_cast<size_t>(aBody._slot)];
    if (!b.hasTarget) {
        b.target = BodyObjectPose(aBody);
        _targets.push_back(aBody._slot);
    }
    if (aPosition) b.target.setOrigin(ToBullet(*aPosition));
    if (aRotation) b.target.setRotation(ToBullet(*aRotation));
    b.hasTarget = true;
}

// Puts the body somewhere else at once, with no velocity implied and nothing to interpolate. The
// transform is written first and the Bullet pose then taken from it.
void PhysicsWorld::Teleport(Rigidbody& aBody, const Vector3* aPosition, const Quaternion* aRotation) {
    Transform& t = *aBody.transform();
    if (aPosition && aRotation) {
        t.SetPositionAndRotation(*aPosition, *aRotation);
    } else if (aPosition) {
        t.SetPosition(*aPosition);
    } else if (aRotation) {
        t.SetRotation(*aRotation);
    }
    if (aBody._slot < 0) return;
    BodyRecord& b = *_bodies[static_cast<size_t>(aBody._slot)];
    if (!b.enabled) return;
    b.Place(ObjectPose(t), t.changeCount());
    // A move asked for earlier would otherwise drag the body back at the next Sync.
    b.hasTarget = false;
    if (!aBody._isKinematic) b.rb->activate(true);
    // A dirty body gets its bounds when it is rebuilt, and an empty one pairs with nothing.
    if (b.inWorld && !b.dirty && !b.empty) _world->updateSingleAabb(b.rb.get());
}

// ---------------------------------------------------------------------------------------------------
// Sync and step

void PhysicsWorld::Sync() {
    if (_syncing) return;
    _syncing = true;
    if (_refilterAll) RefilterAll();
    TakeMovedTransforms();
    // Transforms moved by hand: bodies teleport, rescaled shapes rebuild.
    for (int slot : _movedBodies) {
        BodyRecord* b = _bodies[static_cast<size_t>(slot)].get();
        if (!b || !b->enabled || !b->inWorld) continue;
        const Transform& t = *b->body->transform();
        if (t.changeCount() == b->seenChange) continue;
        const Vector3 scale = t.lossyScale();
        if (scale != b->scale) {
            MarkBodyDirty(slot);
            for (int child : b->children)
                MarkColliderDirty(child);
        }
        b->Place(ObjectPose(t), t.changeCount());
        if (!b->body->_isKinematic) b->rb->activate(true);
        if (!b->empty) _world->updateSingleAabb(b->rb.get());
    }
    _movedBodies.clear();
    for (int slot : _movedColliders) {
        ColliderRecord* r = _colliders[static_cast<size_t>(slot)].get();
        if (!r || !r->enabled || !r->inWorld || r->owner >= 0) continue;
        const Transform& t = *r->collider->transform();
        if (t.changeCount() == r->seenChange) continue;
        r->seenChange = t.changeCount();
        if (t.lossyScale() != r->shapeScale) {
            RemoveStandalone(*r);
            MarkColliderDirty(slot);
            continue;
        }
        if (!r->kinematic) {
            // Static geometry that moves is kinematic from now on, so that it wakes and pushes bodies.
            r->kinematic = true;
            RemoveStandalone(*r);
            MarkColliderDirty(slot);
            continue;
        }
        r->object->setWorldTransform(ColliderPose(*r->collider));
        _world->updateSingleAabb(r->object.get());
    }
    _movedColliders.clear();

    // What was enabled or changed. Colliders first: they decide which bodies rebuild.
    for (size_t i = 0; i < _dirtyColliders.size(); ++i) {
        const int slot = _dirtyColliders[i];
        const auto& r = _colliders[static_cast<size_t>(slot)];
        if (!r || !r->dirty) continue;
        r->dirty = false;
        RebuildCollider(slot);
    }
    _dirtyColliders.clear();
    for (size_t i = 0; i < _dirtyBodies.size(); ++i) {
        const int slot = _dirtyBodies[i];
        const auto& b = _bodies[static_cast<size_t>(slot)];
        if (!b || !b->dirty) continue;
        b->dirty = false;
        RebuildBody(slot);
    }
    _dirtyBodies.clear();

    // Kinematic targets, then the colliders that follow bodies.
    std::sort(_targets.begin(), _targets.end());
    _targets.erase(std::unique(_targets.begin(), _targets.end()), _targets.end());
    for (int slot : _targets) {
        BodyRecord* b = _bodies[static_cast<size_t>(slot)].get();
        if (!b || !b->enabled || !b->hasTarget) continue;
        b->hasTarget = false;
        const btTransform pose = b->target * Offset(b->com);
        b->rb->setWorldTransform(pose);
        if (b->body->_isKinematic) {
            // The interpolation pose stays where it was: Bullet derives the move's velocity from the two.
            b->movedByTarget = true;
        } else {
            b->rb->setInterpolationWorldTransform(pose);
            b->previous = b->current = pose;
            b->rest = false;
            b->rb->activate(true);
        }
        if (!b->empty) _world->updateSingleAabb(b->rb.get());
    }
    _targets.clear();
    for (int slot : _followers) {
        ColliderRecord* r = _colliders[static_cast<size_t>(slot)].get();
        if (!r || !r->enabled || !r->inWorld || r->owner < 0) continue;
        const BodyRecord& b = *_bodies[static_cast<size_t>(r->owner)];
        const btTransform pose = BodyObjectPose(*b.body) * r->offset;
        // Where it already is (its body has not moved): setting it again would change nothing.
        if (pose == r->object->getWorldTransform()) continue;
        r->object->setWorldTransform(pose);
        _world->updateSingleAabb(r->object.get());
    }
    _syncing = false;
}

void PhysicsWorld::Step(float aSeconds) {
    if (_stepping || _delivering) {
        log::Error("Physics: a step cannot start inside another step or inside a physics report.");
        return;
    }
    if (!(aSeconds > 0.0f)) return;
    Sync();
    if (_world && _objectsInWorld > 0) {
        _stepping = true;
        _checkPairs = _pairsRefused || GameObject::layerChangeCount() != _layerChangesSeen;
        _layerChangesSeen = GameObject::layerChangeCount();
        _pairsRefused = false;
        for (BodyRecord* b : _worldBodies) {
            const Rigidbody& body = *b->body;
            const bool asleep = !body._isKinematic && b->rb->getActivationState() == ISLAND_SLEEPING;
            if (asleep && b->rest) continue;
            b->previous = b->current;
            b->velocityBefore = b->rb->getLinearVelocity();
            b->angularBefore = b->rb->getAngularVelocity();
            b->centerBefore = b->rb->getCenterOfMassPosition();
            // A sleeping body keeps these values (Bullet holds its pose and zero velocities) until
            // something wakes or places it.
            b->rest = asleep;
            if (body._isKinematic || !b->rb->isActive()) continue;
            // Drag as a share of velocity lost per second.
            if (body._drag > 0.0f)
                b->rb->setLinearVelocity(b->rb->getLinearVelocity() *
                                         std::max(0.0f, 1.0f - body._drag * aSeconds));
            if (body._angularDrag > 0.0f) {
                b->rb->setAngularVelocity(b->rb->getAngularVelocity() *
                                          std::max(0.0f, 1.0f - body._angularDrag * aSeconds));
            }
        }
        _world->stepSimulation(aSeconds, 0, aSeconds);
        _interpolating.clear();
        for (BodyRecord* b : _worldBodies) {
            const bool kinematic = b->body->_isKinematic;
            // Asleep all through the step: Bullet moved nothing.
            if (b->rest && !kinematic && b->rb->getActivationState() == ISLAND_SLEEPING) continue;
            b->current = b->rb->getWorldTransform();
            const bool moved = kinematic ? b->movedByTarget : b->rb->isActive();
            b->movedByTarget = false;
            if (moved) b->WriteTransform(b->current);
            if (!(b->previous == b->current)) _interpolating.push_back(b->slot);
        }
        _stepping = false;
        ScanContacts();
    } else if (!_touching.empty()) {
        ScanContacts();
    }
    DeliverReports();
}

void PhysicsWorld::Interpolate(float aAlpha) {
    const float alpha = std::clamp(aAlpha, 0.0f, 1.0f);
    // Only a body that moved in the last step has two poses to blend.
    for (int slot : _interpolating) {
        BodyRecord* b = _bodies[static_cast<size_t>(slot)].get();
        if (!b || !b->inWorld || b->body->_interpolation != RigidbodyInterpolation::Interpolate) continue;
        if (b->body->transform()->changeCount() != b->seenChange) continue;  // placed by hand: that wins
        if (b->previous == b->current) continue;
        btTransform pose;
        pose.setOrigin(b->previous.getOrigin().lerp(b->current.getOrigin(), alpha));
        pose.setRotation(b->previous.getRotation().slerp(b->current.getRotation(), alpha));
        b->WriteTransform(pose);
    }
}

// Each contact point's friction and bounce from the two colliders' materials. The materials and their
// combinations are looked up once per manifold side, again only where a point names another part.
void PhysicsWorld::RefreshMaterials(btPersistentManifold* const* aManifolds, int aCount) {
    for (int i = 0; i < aCount; ++i) {
        btPersistentManifold* m = aManifolds[i];
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        if (!o0->hasContactResponse() || !o1->hasContactResponse()) continue;
        int part0 = 0, part1 = 0;
        bool known0 = false, known1 = false, combined = false;
        const PhysicsMaterial* m0 = nullptr;
        const PhysicsMaterial* m1 = nullptr;
        float staticFriction = 0.0f, dynamicFriction = 0.0f, bounce = 0.0f;
        for (int p = 0; p < points; ++p) {
            btManifoldPoint& pt = m->getContactPoint(p);
            if (!known0 || pt.m_index0 != part0) {
                part0 = pt.m_index0;
                known0 = true;
                const Collider* c0 = ColliderAt(ColliderSlotOf(o0, part0));
                m0 = c0 ? &c0->EffectiveMaterial() : &PhysicsMaterial::Default();
                combined = false;
            }
            if (!known1 || pt.m_index1 != part1) {
                part1 = pt.m_index1;
                known1 = true;
                const Collider* c1 = ColliderAt(ColliderSlotOf(o1, part1));
                m1 = c1 ? &c1->EffectiveMaterial() : &PhysicsMaterial::Default();
                combined = false;
            }
            if (!combined) {
                staticFriction = PhysicsMaterial::Combine(m0->staticFriction, m0->frictionCombine,
                                                          m1->staticFriction, m1->frictionCombine);
                dynamicFriction = PhysicsMaterial::Combine(m0->dynamicFriction, m0->frictionCombine,
                                                           m1->dynamicFriction, m1->frictionCombine);
                bounce = PhysicsMaterial::Combine(m0->bounciness, m0->bounceCombine, m1->bounciness,
                                                  m1->bounceCombine);
                combined = true;
            }
            const btVector3 relative =
                VelocityAt(o0, pt.getPositionWorldOnA()) - VelocityAt(o1, pt.getPositionWorldOnB());
            const btVector3& n = pt.m_normalWorldOnB;
            const btVector3 tangential = relative - n * n.dot(relative);
            const bool resting = tangential.length2() < kStaticFrictionSpeed * kStaticFrictionSpeed;
            pt.m_combinedFriction = resting ? staticFriction : dynamicFriction;
            pt.m_combinedRestitution = bounce;
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// Reports

btVector3 PhysicsWorld::VelocityBefore(const btCollisionObject* aObject, const btVector3& aPoint) const {
    // Only bodies keep their state from before the step; other objects give their present
    // velocity.
    if (aObject->getUserIndex() != kKindBody) return VelocityAt(aObject, aPoint);
    const BodyRecord& b = *_bodies[static_cast<size_t>(aObject->getUserIndex2())];
    // Linear velocity plus spin times arm: a spin of 2 about z at a point 1 unit along x adds 2
    // along y.
    return b.velocityBefore + b.angularBefore.cross(aPoint - b.centerBefore);
}

bool PhysicsWorld::KeyOf(const btPersistentManifold& aManifold, ContactKey& aKey) const {
    const int points = aManifold.getNumContacts();
    if (points == 0) return false;
    const btCollisionObject* o0 = aManifold.getBody0();
    const btCollisionObject* o1 = aManifold.getBody1();
    int deepest = 0;
    for (int p = 1; p < points; ++p) {
        if (aManifold.getContactPoint(p).getDistance() < aManifold.getContactPoint(deepest).getDistance())
            deepest = p;
    }
    const btManifoldPoint& pt = aManifold.getContactPoint(deepest);
    const ObjectInfo i0 = Describe(o0);
    const ObjectInfo i1 = Describe(o1);
    const bool trigger = i0.trigger || i1.trigger;
    if (trigger) {
        if (pt.getDistance() > 0.0f || (i0.owner < 0 && i1.owner < 0)) return false;
    } else if (!i0.dynamic && !i1.dynamic) {
        // Solid contacts count from the first contact point (within Bullet's contact margin), which is
        // the step that took the impact.
        return false;
    }
    const int s0 = ColliderSlotOf(o0, pt.m_index0);
    const int s1 = ColliderSlotOf(o1, pt.m_index1);
    if (s0 < 0 || s1 < 0 || s0 == s1) return false;
    aKey.a = std::min(s0, s1);
    aKey.b = std::max(s0, s1);
    aKey.trigger = trigger;
    return true;
}

void PhysicsWorld::FillContact(const btPersistentManifold& aManifold, Pair& aPair) const {
    const int points = aManifold.getNumContacts();
    int deepest = 0;
    for (int p = 1; p < points; ++p) {
        if (aManifold.getContactPoint(p).getDistance() < aManifold.getContactPoint(deepest).getDistance())
            deepest = p;
    }
    const btManifoldPoint& pt = aManifold.getContactPoint(deepest);
    const btCollisionObject* o0 = aManifold.getBody0();
    const btCollisionObject* o1 = aManifold.getBody1();
    aPair.point = FromBullet(pt.getPositionWorldOnB());
    // The normal on o1 points from o1 towards o0: as side 0 sees it, from the other side to itself.
    Vector3 normal = FromBullet(pt.m_normalWorldOnB);
    Vector3 relative = FromBullet(VelocityBefore(o0, pt.getPositionWorldOnA()) -
                                  VelocityBefore(o1, pt.getPositionWorldOnB()));
    if (ColliderSlotOf(o0, pt.m_index0) > ColliderSlotOf(o1, pt.m_index1)) {
        normal = -normal;
        relative = -relative;
    }
    aPair.normal = normal;
    aPair.relativeVelocity = relative;
}

void PhysicsWorld::ScanContacts() {
    const int count = _world ? _dispatcher->getNumManifolds() : 0;
    bool changed = _keysChanged || _touchingEdited;
    if (_manifolds.size() != static_cast<size_t>(count)) {
        // Out of step with the dispatcher (never expected): every entry is read again.
        _manifolds.assign(static_cast<size_t>(count), ManifoldEntry{});
        changed = true;
    }
    _keys.clear();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = _dispatcher->getManifoldByIndexInternal(i);
        ManifoldEntry& e = _manifolds[static_cast<size_t>(i)];
        if (e.manifold != m || e.dirty || e.structure != _structure) {
            const bool emitted = e.emits && e.manifold == m;
            const ContactKey before = e.key;
            e.manifold = m;
            e.dirty = false;
            e.structure = _structure;
            e.emits = KeyOf(*m, e.key);
            if (e.emits != emitted || (e.emits && !e.key.SameAs(before))) changed = true;
        }
        if (e.emits) {
            _keys.push_back(e.key);
            _keys.back().manifold = i;
        }
    }
    _keysChanged = false;
    _touchingEdited = false;
    // Every manifold stands for what it stood for at the last scan: the touching set is the same.
    if (!changed) return;
    std::sort(_keys.begin(), _keys.end());
    _keys.erase(std::unique(_keys.begin(), _keys.end(),
                            [](const ContactKey& x, const ContactKey& y) { return x.SameAs(y); }),
                _keys.end());

    // Old against new, both sorted: what left reports an exit, what came reports an enter.
    auto pairFirst = [](const Pair& aPair, const ContactKey& aKey) {
        if (aPair.a != aKey.a) return aPair.a < aKey.a;
        if (aPair.b != aKey.b) return aPair.b < aKey.b;
        return aPair.trigger < aKey.trigger;
    };
    _merged.clear();
    size_t i = 0, j = 0;
    while (i < _touching.size() || j < _keys.size()) {
        if (j == _keys.size() || (i < _touching.size() && pairFirst(_touching[i], _keys[j]))) {
            _reports.push_back(Report{_touching[i], false, false});
            ++i;
        } else if (i == _touching.size() || _keys[j] < _touching[i]) {
            Pair pair;
            pair.a = _keys[j].a;
            pair.b = _keys[j].b;
            pair.trigger = _keys[j].trigger;
            FillContact(*_dispatcher->getManifoldByIndexInternal(_keys[j].manifold), pair);
            _reports.push_back(Report{pair, true, false});
            _merged.push_back(pair);
            ++j;
        } else {
            _merged.push_back(_touching[i]);
            ++i;
            ++j;
        }
    }
    std::swap(_touching, _merged);
}

void PhysicsWorld::FlushPairs(int aSlot) {
    size_t kept = 0;
    bool any = false;
    for (size_t i = 0; i < _touching.size(); ++i) {
        const Pair& pair = _touching[i];
        if (pair.a != aSlot && pair.b != aSlot) {
            _touching[kept++] = pair;
            continue;
        }
        any = true;
        // An enter still waiting in this delivery is dropped rather than followed by its exit.
        bool dropped = false;
        for (size_t k = _deliveryIndex + 1; _delivering && k < _reports.size(); ++k) {
            Report& report = _reports[k];
            if (report.enter && !report.cancelled && report.pair.SameAs(pair)) {
                report.cancelled = true;
                dropped = true;
                break;
            }
        }
        if (!dropped) {
            Pair exit = pair;
            exit.point = exit.normal = exit.relativeVelocity = Vector3(0.0f);
            _reports.push_back(Report{exit, false, false});
        }
    }
    _touching.resize(kept);
    if (any) {
        _touchingEdited = true;
        DeliverReports();
    }
}

void PhysicsWorld::DeliverReports() {
    if (_delivering) return;  // the delivery in progress reaches what was queued behind it
    _delivering = true;
    // The size is read again on each pass, since handlers may queue more reports, and the index is
    // a member because FlushPairs needs to know how far the delivery has come.
    for (_deliveryIndex = 0; _deliveryIndex < _reports.size(); ++_deliveryIndex) {
        if (_reports[_deliveryIndex].cancelled) continue;
        // A copy: a handler that queues a report may make the vector reallocate, which would leave
        // a reference dangling.
        const Report report = _reports[_deliveryIndex];
        Deliver(report);
    }
    _reports.clear();
    _deliveryIndex = 0;
    _delivering = false;
}

namespace {
void NotifyObject(GameObject& aObject, Collider& aOther, Rigidbody* aOtherBody, bool aTrigger, bool aEnter,
                  const Vector3& aPoint, const Vector3& aNormal, const Vector3& aRelative) {
    // By index: a handler may add components (they join at the end); removals wait for the frame's end.
    for (int i = 0; i < aObject.ComponentCount(); ++i) {
        Component* component = aObject.GetComponentAt(i);
        // The two kinds never mix: a trigger report goes to trigger listeners, any other to
        // collision listeners.
        if (aTrigger) {
            if (auto* listener = dynamic_cast<ITriggerListener*>(component)) {
                if (aEnter) {
                    listener->OnTriggerEnter(aOther);
                } else {
                    listener->OnTriggerExit(aOther);
                }
            }
        } else if (auto* listener = dynamic_cast<ICollisionListener*>(component)) {
            // Built anew for each listener, so that one handler cannot change what the next one
            // sees.
            Collision collision;
            collision.collider = &aOther;
            collision.rigidbody = aOtherBody;
            collision.relativeVelocity = aRelative;
            collision.point = aPoint;
            collision.normal = aNormal;
            if (aEnter) {
                listener->OnCollisionEnter(collision);
            } else {
                listener->OnCollisionExit(collision);
            }
        }
    }
}
}  // namespace

// Tells both sides of a pair, each from its own view, and tells the body's object as well when the
// collider sits on another object below it.
void PhysicsWorld::Deliver(const Report& aReport) {
    const Pair& pair = aReport.pair;
    for (int side = 0; side < 2; ++side) {
        // Looked up afresh for each side: the first side's handlers may have changed things.
        Collider* self = ColliderAt(side == 0 ? pair.a : pair.b);
        Collider* other = ColliderAt(side == 0 ? pair.b : pair.a);
        // Null once a collider has been freed, and then nobody is left to tell. A merely disabled
        // collider still has its record, so its exits do arrive.
        if (!self || !other) return;
        // Owners are read before any handler of this side runs.
        const int selfOwner = _colliders[static_cast<size_t>(self->_slot)]->owner;
        const int otherOwner = _colliders[static_cast<size_t>(other->_slot)]->owner;
        Rigidbody* otherBody = otherOwner >= 0 ? _bodies[static_cast<size_t>(otherOwner)]->body : nullptr;
        // The stored contact is side a's view, so side b gets it negated.
        const Vector3 normal = side == 0 ? pair.normal : -pair.normal;
        const Vector3 relative = side == 0 ? pair.relativeVelocity : -pair.relativeVelocity;
        GameObject* object = self->gameObject();
        NotifyObject(*object, *other, otherBody, pair.trigger, aReport.enter, pair.point, normal, relative);
        if (selfOwner >= 0) {
            GameObject* bodyObject = _bodies[static_cast<size_t>(selfOwner)]->body->gameObject();
            // When the body and the collider share an object, its listeners have been told
            // already.
            if (bodyObject != object) {
                NotifyObject(*bodyObject, *other, otherBody, pair.trigger, aReport.enter, pair.point, normal,
                             relative);
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// Queries

namespace {

// What a query may hit, tested twice: coarsely per Bullet object before any shape maths, then
// exactly for the part that was hit.
struct QueryFilter {
    const PhysicsWorld* world;
    LayerMask mask;
    TriggerPolicy triggers;

    bool Passes(const Collider& aCollider) const {
        if (aCollider.isTrigger() && triggers == TriggerPolicy::Ignore) return false;
        // The layer is that of the collider's own object, so parts of one body can pass or fail
        // separately.
        return mask.Contains(aCollider.gameObject()->layer());
    }
    bool ObjectMayPass(const btCollisionObject* aObject) const {
        const int kind = aObject->getUserIndex();
        if (kind == kKindCollider) {
            const Collider* c = world->ColliderAt(aObject->getUserIndex2());
            return c && Passes(*c);
        }
        // A body without solid colliders has no contact response and nothing to hit; otherwise it is
        // worth the narrow test only when one of its parts passes (a character's probe skips its own
        // capsule here, before any shape maths).
        if (kind != kKindBody || !aObject->hasContactResponse()) return false;
        for (int i = 0;; ++i) {
            const int slot = world->ColliderSlotOf(aObject, i);
            // ColliderSlotOf gives -1 past the last part, so none of them passed.
            if (slot < 0) return false;
            if (Passes(*world->ColliderAt(slot))) return true;
        }
    }
    // The body may have been let through for the sake of another part, so the part actually hit is
    // tested again; -1 means the hit does not count.
    int Resolve(const btCollisionObject* aObject, int aChildIndex) const {
        const int slot = world->ColliderSlotOf(aObject, aChildIndex);
        const Collider* c = world->ColliderAt(slot);
        return c && Passes(*c) ? slot : -1;
    }
};

using FoundHit = PhysicsWorld::QueryHit;

// Keeps the nearest hit, or the nearest hit per collider in aAll.
void Record(const FoundHit& aHit, bool aCollectAll, FoundHit& aBest, std::vector<FoundHit>& aAll) {
    if (!aCollectAll) {
        // A negative slot means nothing has been recorded yet, so the first hit is taken whatever
        // its fraction.
        if (aHit.fraction < aBest.fraction || aBest.slot < 0) aBest = aHit;
        return;
    }
    // One collider may be hit more than once, as with several triangles of a mesh: hits at 0.4 and
    // then 0.3 leave one entry at 0.3.
    for (FoundHit& h : aAll) {
        if (h.slot == aHit.slot) {
            if (aHit.fraction < h.fraction) h = aHit;
            return;
        }
    }
    aAll.push_back(aHit);
}

// A Bullet query callback that skips objects with nothing the query may hit.
template <class Base>
struct FilteredCallback : Base {
    QueryFilter filter;

    // Bullet asks this for each object whose bounds the query meets; false skips the object
    // entirely.
    bool needsCollision(btBroadphaseProxy* aProxy) const override {
        return filter.ObjectMayPass(static_cast<const btCollisionObject*>(aProxy->m_clientObject));
    }
};

// A ray or sweep callback keeping the nearest hit, or the nearest per collider.
template <class Base>
struct HitCallback : FilteredCallback<Base> {
    // False keeps the nearest hit in best, true gathers one hit per collider in all.
    bool collectAll = false;
    FoundHit best;
    std::vector<FoundHit>* all = nullptr;

    // Whether the hit counts; when only the nearest is kept, the search narrows to it.
    bool Keep(const btCollisionObject* aObject, const btCollisionWorld::LocalShapeInfo* aShapeInfo,
              btScalar aFraction, const btVector3& aPoint, const btVector3& aNormal, bool aNormalInWorld) {
        // For a compound Bullet puts the child's index in m_triangleIndex; without shape info the
        // object is a single shape.
        const int child = aShapeInfo ? aShapeInfo->m_triangleIndex : -1;
        FoundHit hit;
        hit.slot = this->filter.Resolve(aObject, child);
        // Refused hits leave the closest fraction as it was, so they cannot hide something behind
        // them.
        if (hit.slot < 0) return false;
        hit.fraction = aFraction;
        hit.point = aPoint;
        // Normals may arrive in the object's space and are then turned into world space.
        hit.normal = aNormalInWorld ? aNormal : aObject->getWorldTransform().getBasis() * aNormal;
        Record(hit, collectAll, best, *all);
        // Bullet drops whatever lies beyond this fraction. When all hits are wanted it must stay
        // where it is, or farther colliders would be lost.
        if (!collectAll) this->m_closestHitFraction = aFraction;
        return true;
    }
};

struct RayCallback final : HitCallback<btCollisionWorld::RayResultCallback> {
    btVector3 from, to;

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& aResult, bool aNormalInWorld) override {
        // Bullet gives a ray hit only as a fraction, so the point is worked out: 0.25 of the way
        // from (0, 0, 0) to (0, -8, 0) is (0, -2, 0).
        if (Keep(aResult.m_collisionObject, aResult.m_localShapeInfo, aResult.m_hitFraction,
                 from.lerp(to, aResult.m_hitFraction), aResult.m_hitNormalLocal, aNormalInWorld) &&
            !collectAll) {
            m_collisionObject = aResult.m_collisionObject;
        }
        // The value returned is how far Bullet goes on looking.
        return m_closestHitFraction;
    }
};

struct SweepCallback final : HitCallback<btCollisionWorld::ConvexResultCallback> {
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& aResult, bool aNormalInWorld) override {
        // A shape the sphere already overlaps where it starts is not a hit.
        if (!(aResult.m_hitFraction > 0.0f)) return m_closestHitFraction;
        // Bullet passes the world point in m_hitPointLocal.
        Keep(aResult.m_hitCollisionObject, aResult.m_localShapeInfo, aResult.m_hitFraction,
             aResult.m_hitPointLocal, aResult.m_hitNormalLocal, aNormalInWorld);
        return m_closestHitFraction;
    }
};

struct OverlapCallback final : FilteredCallback<btCollisionWorld::ContactResultCallback> {
    const btCollisionObject* self = nullptr;
    std::vector<int>* slots = nullptr;
    btScalar addSingleResult(btManifoldPoint& aPoint, const btCollisionObjectWrapper* aWrap0, int,
                             int aIndex0, const btCollisionObjectWrapper* aWrap1, int, int aIndex1) override {
        // Bullet also reports points for shapes that are close but apart, with a positive
        // distance.
        if (aPoint.getDistance() > 0.0f) return 0;
        // Bullet may pass the query sphere as either side, so the other object and its index are
        // picked by comparison.
        const bool selfFirst = aWrap0->getCollisionObject() == self;
        const int slot =
            filter.Resolve(selfFirst ? aWrap1->getCollisionObject() : aWrap0->getCollisionObject(),
                           selfFirst ? aIndex1 : aIndex0);
        // Several contact points on one collider count once.
        if (slot >= 0 && std::find(slots->begin(), slots->end(), slot) == slots->end())
            slots->push_back(slot);
        return 0;
    }
};

}  // namespace

// Fills the caller's hit from a slot, which must be a live one. The rigidbody is that of the body
// carrying the collider, null for fixed geometry.
void PhysicsWorld::FillHit(RaycastHit& aHit, int aSlot, const btVector3& aPoint, const btVector3& aNormal,
                           float aDistance) const {
    const ColliderRecord& r = *_colliders[static_cast<size_t>(aSlot)];
    aHit.point = FromBullet(aPoint);
    aHit.normal = FromBullet(aNormal);
    aHit.distance = aDistance;
    aHit.collider = r.collider;
    aHit.rigidbody = r.owner >= 0 ? _bodies[static_cast<size_t>(r.owner)]->body : nullptr;
}

// Shared by rays and sphere sweeps. With aAll it collects the nearest hit of every collider,
// without it just the nearest hit overall; aHit may be null in both cases.
bool PhysicsWorld::RaycastInternal(const Vector3& aOrigin, const Vector3& aDirection, float aMaxDistance,
                                   float aRadius, LayerMask aMask, TriggerPolicy aTriggers, RaycastHit* aHit,
                                   std::vector<RaycastHit>* aAll) {
    if (aAll) aAll->clear();
    const float length = glm::length(aDirection);
    // Also refuses NaN. A direction of no length cannot be normalised, and the list is already
    // cleared, so callers never see old hits.
    if (!(length > 1e-12f) || !(aMaxDistance > 0.0f)) return false;
    Sync();
    if (!_world || _objectsInWorld == 0) return false;
    const Vector3 direction = aDirection / length;
    // An infinite distance is brought down to the cap, which keeps the end point finite.
    const float distance = std::min(aMaxDistance, kMaxQueryDistance);
    const btVector3 from = ToBullet(aOrigin);
    const btVector3 to = ToBullet(aOrigin + direction * distance);
    const QueryFilter filter{this, aMask, aTriggers};
    _foundHits.clear();
    FoundHit best;
    // A radius of zero or less makes it a plain ray.
    if (!(aRadius > 0.0f)) {
        RayCallback cb;
        cb.filter = filter;
        cb.collectAll = aAll != nullptr;
        cb.from = from;
        cb.to = to;
        cb.all = &_foundHits;
        _world->rayTest(from, to, cb);
        best = cb.best;
    } else {
        // Set unscaled on the shared sphere for each query, so the radius of an earlier query does
        // not carry over.
        _querySphere.setUnscaledRadius(aRadius);
        SweepCallback cb;
        cb.filter = filter;
        cb.collectAll = aAll != nullptr;
        cb.all = &_foundHits;
        const btTransform start(btQuaternion::getIdentity(), from);
        const btTransform end(btQuaternion::getIdentity(), to);
        _world->convexSweepTest(&_querySphere, start, end, cb);
        best = cb.best;
    }
    // Gives a unit normal that points against the cast. A hit on the back of a triangle may come
    // with a normal along the ray, which is turned around; a zero normal stays zero.
    auto facing = [&direction](btVector3 aNormal) {
        if (aNormal.length2() > 0.0f) aNormal.normalize();
        if (aNormal.dot(ToBullet(direction)) > 0.0f) aNormal = -aNormal;
        return aNormal;
    };
    if (aAll) {
        // Nearest first; equal distances in record order, so that the order never depends on Bullet's.
        std::sort(_foundHits.begin(), _foundHits.end(), [](const FoundHit& x, const FoundHit& y) {
            return x.fraction != y.fraction ? x.fraction < y.fraction : x.slot < y.slot;
        });
        for (const FoundHit& h : _foundHits) {
            RaycastHit hit;
            // Fractions run over the capped distance, so 0.25 of a 40 unit cast is 10 units.
            FillHit(hit, h.slot, h.point, facing(h.normal), h.fraction * distance);
            aAll->push_back(hit);
        }
        if (aHit && !aAll->empty()) *aHit = aAll->front();
        return !aAll->empty();
    }
    if (best.slot < 0) return false;
    if (aHit) FillHit(*aHit, best.slot, best.point, facing(best.normal), best.fraction * distance);
    return true;
}

bool PhysicsWorld::Raycast(const Vector3& aOrigin, const Vector3& aDirection, float aMaxDistance,
                           LayerMask aMask, TriggerPolicy aTriggers, RaycastHit* aHit,
                           std::vector<RaycastHit>* aAll) {
    return RaycastInternal(aOrigin, aDirection, aMaxDistance, 0.0f, aMask, aTriggers, aHit, aAll);
}

bool PhysicsWorld::SphereCast(const Vector3& aOrigin, float aRadius, const Vector3& aDirection,
                              float aMaxDistance, LayerMask aMask, TriggerPolicy aTriggers, RaycastHit* aHit,
                              std::vector<RaycastHit>* aAll) {
    return RaycastInternal(aOrigin, aDirection, aMaxDistance, aRadius, aMask, aTriggers, aHit, aAll);
}

// Finds the colliders a sphere touches and returns their number; aOut may be null when the number
// is enough.
int PhysicsWorld::OverlapSphere(const Vector3& aCenter, float aRadius, LayerMask aMask,
                                TriggerPolicy aTriggers, std::vector<Collider*>* aOut) {
    if (aOut) aOut->clear();
    if (!(aRadius > 0.0f)) return 0;
    Sync();
    if (!_world || _objectsInWorld == 0) return 0;
    _querySphere.setUnscaledRadius(aRadius);
    _queryObject.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(aCenter)));
    // Cleared after Sync and not before it, because RebuildBody uses the same scratch list.
    _scratchSlots.clear();
    OverlapCallback cb;
    cb.filter = QueryFilter{this, aMask, aTriggers};
    cb.self = &_queryObject;
    cb.slots = &_scratchSlots;
    _world->contactTest(&_queryObject, cb);
    // Slot order, so that the result does not depend on the order in which Bullet found the
    // contacts.
    std::sort(_scratchSlots.begin(), _scratchSlots.end());
    if (aOut) {
        for (int slot : _scratchSlots)
            aOut->push_back(ColliderAt(slot));
    }
    return static_cast<int>(_scratchSlots.size());
}

// ---------------------------------------------------------------------------------------------------
// Counts

int PhysicsWorld::colliderCount() const {
    // Disabled colliders keep their records, so the size of the vector would count too many.
    int n = 0;
    for (const auto& r : _colliders)
        n += (r && r->enabled) ? 1 : 0;
    return n;
}

int PhysicsWorld::bodyCount() const {
    int n = 0;
    for (const auto& b : _bodies)
        n += (b && b->enabled) ? 1 : 0;
    return n;
}

int PhysicsWorld::awakeBodyCount() const {
    int n = 0;
    for (const auto& b : _bodies) {
        // Kinematic bodies are left out, since they are kept from sleeping and would always count
        // as awake.
        if (b && b->inWorld && !b->body->_isKinematic && b->rb->isActive()) ++n;
    }
    return n;
}

}  // namespace platform
