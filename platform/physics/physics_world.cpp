/*
 * Keeps a Bullet world in step with the scene's colliders and bodies, advances it, and reports
 * touches and query hits. Enabling or changing something marks its record dirty; Sync settles the
 * marks, colliders before bodies, and runs before a step, a cast or an overlap test. Step then
 * applies drag, lets Bullet simulate, writes poses back to the transforms, compares the touching
 * pairs with those of the last scan and delivers the differences. Records are addressed by slot,
 * and each Bullet object carries its kind and slot in its user indices, which is how contacts and
 * hits find their collider.
 */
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
    // Not owned. ColliderFreeing resets the record, so a record that exists has a collider to
    // point to.
    Collider* collider = nullptr;
    // Room for the collider to build its shape in place, without a heap allocation. Bullet's
    // vector types need the 16-byte alignment.
    alignas(16) unsigned char storage[Collider::kShapeStorageBytes];
    btCollisionShape* shape = nullptr;
    // True when shape lies in storage and must be destroyed here by hand. Otherwise the shape
    // belongs to someone else and DestroyShape merely forgets the pointer.
    bool shapeInline = false;
    // The signed lossy scale the shape was built for; Sync compares against it to notice a
    // rescale.
    Vector3 shapeScale{1.0f};
    // The collider's own Bullet object when it is not part of a body's compound.
    std::unique_ptr<btRigidBody> object;
    // Pose relative to the owner body's object, for colliders of their own that follow a body.
    btTransform offset = btTransform::getIdentity();
    // Slot of the body this collider moves with, or -1 for fixed geometry. Set by RebuildCollider
    // for parts of a compound and for followers with their own object alike.
    int owner = -1;
    // Index in the owner's children while the collider's shape is part of that body, otherwise -1.
    // Together with owner it tells whether the body must rebuild when this collider leaves.
    int child = -1;
    // The transform's change count when the object was last placed; a different count means the
    // transform has moved since.
    uint32_t seenChange = 0;
    bool enabled = false;
    // Set while the slot waits in _dirtyColliders, so that it is queued once however many changes
    // come in.
    bool dirty = false;
    // Whether object is in the Bullet world. It stays false for a collider that is part of a body,
    // because the body's object stands for it there.
    bool inWorld = false;
    // A static collider whose transform has moved: from then on kinematic.
    bool kinematic = false;
    // The trigger state as of the last rebuild, which is what pair filtering and contact scanning
    // go by.
    bool trigger = false;
};

// Everything Bullet needs for one Rigidbody. The record and its Bullet objects outlive a disable
// and go in BodyFreeing. All btTransforms here except target stand on the centre of mass, not on
// the object's pivot.
struct PhysicsWorld::BodyRecord {
    Rigidbody* body = nullptr;
    // Declared before rb: members are destroyed in reverse order, so the Bullet body goes before
    // the shapes it may point to.
    std::unique_ptr<btCompoundShape> compound;
    // Keeps a body without solid colliders (or between rebuilds) a valid Bullet object.
    std::unique_ptr<btSphereShape> placeholder;
    std::unique_ptr<btRigidBody> rb;
    // Collider slots by child index: children[i] owns the compound's child i. When the body uses
    // one shape directly there is a single entry and the compound holds just the placeholder.
    std::vector<int> children;
    // Bullet poses (centre of mass) after the step before last and after the last step.
    btTransform previous = btTransform::getIdentity();
    // Interpolate blends from previous to current; Place sets both alike, so a placed body shows
    // no glide.
    btTransform current = btTransform::getIdentity();
    // Where SetMoveTarget wants the object's pivot; Sync shifts it to the centre of mass when it
    // applies it.
    btTransform target = btTransform::getIdentity();
    // The lossy scale at the last rebuild. When the transform's scale differs, Sync rebuilds the
    // body and its parts.
    Vector3 scale{1.0f};
    // The centre of mass the Bullet pose stands on, in the object's frame.
    Vector3 com{0.0f};
    // Velocities at the start of the last step: what a contact that began in it came in with.
    btVector3 velocityBefore{0, 0, 0};
    // Spin and centre are kept beside the linear velocity because VelocityBefore works out the
    // speed at a contact point, not at the centre.
    btVector3 angularBefore{0, 0, 0};
    btVector3 centerBefore{0, 0, 0};
    // The transform's change count after physics last read or wrote it. Any other count means
    // somebody moved the transform, and then the transform wins over the Bullet pose.
    uint32_t seenChange = 0;
    bool hasTarget = false;
    // A kinematic body was given a new pose in this sync, so Step writes its transform; without it
    // the body is left alone.
    bool movedByTarget = false;
    bool enabled = false;
    bool dirty = false;
    bool inWorld = false;
    // No solid collider is attached and only the placeholder stands in. An empty body neither
    // pairs nor responds to contacts.
    bool empty = true;
    // The kind and emptiness the body had when it was last settled in the world. ApplyBodySettings
    // compares with them to decide whether it must be re-added.
    bool kinematicInWorld = false;
    bool emptyInWorld = true;

    // Puts the body at an object pose (its pivot) with no move to interpolate, the transform's change
    // count being aChange.
    void Place(const btTransform& aObjectPose, uint32_t aChange) {
        // With the pivot at (0, 0, 0), no rotation and com at (0, 1, 0), the Bullet pose lands at
        // (0, 1, 0). A change of com without a new Place would shift the object.
        const btTransform pose = aObjectPose * Offset(com);
        rb->setWorldTransform(pose);
        // Bullet derives a kinematic body's velocity from the gap between these two poses; keeping
        // them equal makes this a jump and not a very fast move.
        rb->setInterpolationWorldTransform(pose);
        previous = current = pose;
        seenChange = aChange;
    }
    // Writes a Bullet pose (centre of mass) to the body's transform.
    void WriteTransform(const btTransform& aPose) {
        // Undoes the shift made in Place, so the transform receives its pivot back.
        const btTransform objectPose = aPose * Offset(-com);
        Transform& t = *body->transform();
        t.SetPositionAndRotation(FromBullet(objectPose.getOrigin()), FromBullet(objectPose.getRotation()));
        // Read after the write, so that Sync does not mistake the physics' own write for a move by
        // hand and place the body again.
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

// Bullet's world with the materials refreshed between collision detection and the solver, so that a
// material changed this step (the character's friction switch) applies to every contact point at once.
class PhysicsWorld::DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    DynamicsWorld(PhysicsWorld& aOwner, btDispatcher* aDispatcher, btBroadphaseInterface* aBroadphase,
                  btConstraintSolver* aSolver, btCollisionConfiguration* aConfiguration)
        : btDiscreteDynamicsWorld(aDispatcher, aBroadphase, aSolver, aConfiguration), _owner(aOwner) {}

    // Bullet calls this in each simulation step once collision detection has filled the manifolds,
    // the last moment at which friction and restitution can still reach the solver.
    void solveConstraints(btContactSolverInfo& aInfo) override {
        _owner.RefreshMaterials();
        btDiscreteDynamicsWorld::solveConstraints(aInfo);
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
// Pairs whose layers stopped colliding since the broadphase paired them lose their contacts.
void NearCallback(btBroadphasePair& aPair, btCollisionDispatcher& aDispatcher,
                  const btDispatcherInfo& aInfo) {
    // Bullet takes a plain function pointer here, with nothing to carry an owner in, so the world
    // is fetched through Current.
    PhysicsWorld& world = PhysicsWorld::Current();
    if (!world.ShouldPair(static_cast<const btCollisionObject*>(aPair.m_pProxy0->m_clientObject),
                          static_cast<const btCollisionObject*>(aPair.m_pProxy1->m_clientObject))) {
        // The pair itself stays in the cache, so it can collide again once the layers allow it,
        // but old points left in it would keep being solved and reported.
        world.ClearPairContacts(aPair);
        return;
    }
    btCollisionDispatcher::defaultNearCallback(aPair, aDispatcher, aInfo);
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
    // Room for 1024 colliders and 256 bodies up front; the vectors still grow beyond that.
    Reserve(1024, 256);
    _touching.reserve(1024);
    _current.reserve(1024);
    _merged.reserve(1024);
    _reports.reserve(256);
    _scratchColliders.reserve(64);
    _scratchSlots.reserve(64);
    _foundHits.reserve(64);
    _manifoldScratch.reserve(16);
    // The shared sphere and object serve every sphere query, so a query sets radius and pose
    // before use. The object is never added to the world, and kKindNone keeps it from being read
    // as a record.
    _queryObject.setCollisionShape(&_querySphere);
    _queryObject.setUserIndex(kKindNone);
}

PhysicsWorld::~PhysicsWorld() {
    _colliders.clear();
    _bodies.clear();
    DestroyBulletWorld();
}

// Builds the parts in order of need: the dispatcher takes the configuration, and the world takes
// all four. The members hold them for as long as the world refers to them by plain pointer.
void PhysicsWorld::CreateBulletWorld() {
    _configuration = std::make_unique<btDefaultCollisionConfiguration>();
    _dispatcher = std::make_unique<btCollisionDispatcher>(_configuration.get());
    _dispatcher->setNearCallback(&NearCallback);
    // Sweep and prune rather than Bullet's tree broadphase: the tree reorders its nodes by their memory
    // addresses, so the order in which pairs are found (and with it the solver's order) would depend on
    // the heap. The sweep's order depends on positions only.
    _broadphase = std::make_unique<bt32BitAxisSweep3>(btVector3(-kWorldExtent, -kWorldExtent, -kWorldExtent),
                                                      btVector3(kWorldExtent, kWorldExtent, kWorldExtent),
                                                      kMaxBroadphaseObjects);
    _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    _world = std::make_unique<DynamicsWorld>(*this, _dispatcher.get(), _broadphase.get(), _solver.get(),
                                             _configuration.get());
    _world->setGravity(ToBullet(_gravity));
    // Static objects only move when a transform moves them, and then Sync updates their bounds.
    _world->setForceUpdateAllAabbs(false);
    // Set on the pair cache of the new broadphase, so it has to be repeated whenever the world is
    // rebuilt.
    _world->getPairCache()->setOverlapFilterCallback(_filter.get());
}

// The reverse of the order of creation, because the world still uses the solver, broadphase and
// dispatcher while it is being destroyed.
void PhysicsWorld::DestroyBulletWorld() {
    _world.reset();
    _solver.reset();
    _broadphase.reset();
    _dispatcher.reset();
    _configuration.reset();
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

// Reserves capacity without creating records. Negative counts are taken as zero, because a cast to
// size_t would turn them into enormous ones.
void PhysicsWorld::Reserve(int aColliders, int aBodies) {
    const size_t colliders = static_cast<size_t>(std::max(aColliders, 0));
    const size_t bodies = static_cast<size_t>(std::max(aBodies, 0));
    _colliders.reserve(colliders);
    _freeColliders.reserve(colliders);
    _dirtyColliders.reserve(colliders);
    _bodies.reserve(bodies);
    _freeBodies.reserve(bodies);
    _dirtyBodies.reserve(bodies);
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
    // Cleared even when nothing is in the world: objects added later are filtered by the current
    // masks anyway.
    _refilterAll = false;
    if (!_world || _objectsInWorld == 0) return;
    // Bodies first, then colliders, in record order: the same order every time.
    auto eachInWorld = [this](auto&& aDo) {
        for (auto& b : _bodies) {
            if (b && b->inWorld) aDo(b->rb.get());
        }
        for (auto& r : _colliders) {
            if (r && r->inWorld) aDo(r->object.get());
        }
    };
    // Everything leaves before anything returns, so each pair is found anew. This goes to Bullet
    // directly and not through RemoveObject, whose count would reach zero and ask for a new world.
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

void PhysicsWorld::ClearPairContacts(btBroadphasePair& aPair) {
    // Bullet makes a pair's algorithm at its first narrow test; before that there are no contacts
    // to clear.
    if (!aPair.m_algorithm) return;
    _manifoldScratch.resizeNoInitialize(0);
    aPair.m_algorithm->getAllContactManifolds(_manifoldScratch);
    for (int i = 0; i < _manifoldScratch.size(); ++i)
        _manifoldScratch[i]->clearManifold();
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
// Colliders

void PhysicsWorld::ColliderEnabled(Collider& aCollider) {
    // The first enable creates the record; later ones find it again, since a disable keeps the
    // slot until the collider is freed.
    if (aCollider._slot < 0) {
        const int slot = TakeSlot(_colliders, _freeColliders);
        _colliders[static_cast<size_t>(slot)] = std::make_unique<ColliderRecord>();
        _colliders[static_cast<size_t>(slot)]->collider = &aCollider;
        aCollider._slot = slot;
    }
    ColliderRecord& r = *_colliders[static_cast<size_t>(aCollider._slot)];
    r.enabled = true;
    // A collider that became kinematic by moving starts as static again after each enable.
    r.kinematic = false;
    MarkColliderDirty(aCollider._slot);
}

void PhysicsWorld::ColliderDisabled(Collider& aCollider) {
    if (aCollider._slot < 0) return;
    ColliderRecord& r = *_colliders[static_cast<size_t>(aCollider._slot)];
    // A second disable does nothing. ColliderFreeing relies on this when the collider was disabled
    // earlier.
    if (!r.enabled) return;
    r.enabled = false;
    // A body's part leaves with the body's rebuild, before the next step or query.
    if (r.child >= 0 && r.owner >= 0) MarkBodyDirty(r.owner);
    RemoveStandalone(r);
    // Out of the world first, so that queries made by the exit handlers no longer see it.
    FlushPairs(aCollider._slot);
}

void PhysicsWorld::ColliderFreeing(Collider& aCollider) {
    const int slot = aCollider._slot;
    if (slot < 0) return;
    // Disabling first takes the object out of the world and sends the exits while the slot still
    // resolves to this collider. What is left afterwards is only cleaning up.
    ColliderDisabled(aCollider);
    FlushPairs(slot);
    // Reports name colliders by slot, and this slot may soon belong to another collider. Anything
    // still queued for it is cancelled, or the newcomer would get its reports.
    for (Report& report : _reports) {
        if (report.pair.a == slot || report.pair.b == slot) report.cancelled = true;
    }
    ColliderRecord& r = *_colliders[static_cast<size_t>(slot)];
    if (r.child >= 0 && r.owner >= 0) {
        // Its shape is about to go: the body lets go of it now, and rebuilds without it.
        BodyRecord& b = *_bodies[static_cast<size_t>(r.owner)];
        // Also sets child to -1 on every part of the body; the parts that remain are put back when
        // the body rebuilds.
        ClearCompound(b);
        // The body may have been using the dying shape directly, so it is switched to the
        // compound, which holds only the placeholder now.
        UseShape(b, b.compound.get());
        MarkBodyDirty(r.owner);
    }
    // The Bullet object goes before the shape it points to.
    r.object.reset();
    DestroyShape(r);
    _colliders[static_cast<size_t>(slot)].reset();
    // A stale entry would rebuild the slot's next tenant out of turn.
    std::erase(_dirtyColliders, slot);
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

// Takes a collider's own object out of the world but keeps the object for reuse. It must come
// before the shape is rebuilt, as Bullet still reads the shape while the object is in the world.
void PhysicsWorld::RemoveStandalone(ColliderRecord& aRecord) {
    if (!aRecord.inWorld) return;
    RemoveObject(aRecord.object.get());
    aRecord.inWorld = false;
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

// Settles one dirty collider: finds the body it belongs to and then either leaves it to that
// body's rebuild or gives it a Bullet object of its own.
void PhysicsWorld::RebuildCollider(int aSlot) {
    ColliderRecord& r = *_colliders[static_cast<size_t>(aSlot)];
    if (!r.enabled) return;
    Collider& c = *r.collider;
    Rigidbody* owner = ResolveOwner(c);
    const int ownerSlot = owner ? owner->_slot : -1;
    // Only solid convex shapes become parts of a body. Triggers and concave meshes below a body
    // get their own kinematic object, which Sync moves along with the body.
    const bool asChild = ownerSlot >= 0 && !c.isTrigger() && c.IsConvex();

    // Leave the old place: the old body rebuilds without it later in this sync, before Bullet looks.
    if (r.owner >= 0 && (r.owner != ownerSlot || !asChild)) MarkBodyDirty(r.owner);
    RemoveStandalone(r);
    r.owner = ownerSlot;
    r.trigger = c.isTrigger();
    if (asChild) {
        // The shape is built in RebuildBody, which runs later in the same Sync because of this
        // mark.
        MarkBodyDirty(ownerSlot);
        return;
    }

    if (!BuildShape(r)) return;  // nothing to collide with (an empty mesh)
    // The Bullet object is made once and afterwards only given the new shape. Mass 0 keeps forces
    // from moving it.
    if (!r.object) {
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, r.shape);
        r.object = std::make_unique<btRigidBody>(info);
        r.object->setUserIndex(kKindCollider);
        r.object->setUserIndex2(aSlot);
    } else {
        r.object->setCollisionShape(r.shape);
    }
    btRigidBody& o = *r.object;
    // Flags are rebuilt from scratch on each pass, because a reused object may have been static,
    // kinematic or a trigger before.
    int flags = o.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (r.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // Anything that moves without being simulated is kinematic: a follower of a body, or fixed
    // geometry that Sync has seen moving.
    if (ownerSlot >= 0 || r.kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        o.setCollisionFlags(flags);
        // forceActivationState is needed in both branches, because the ordinary setter refuses to
        // leave DISABLE_DEACTIVATION once that is set.
        o.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        o.setCollisionFlags(flags);
        o.forceActivationState(ACTIVE_TAG);
    }
    const btTransform pose = ColliderPose(c);
    // The pose as seen from the body's pivot. Sync multiplies the body's pose by it to carry the
    // collider along, so it has to be taken against the same pose that Sync will use.
    if (ownerSlot >= 0) r.offset = BodyObjectPose(*owner).inverse() * pose;
    o.setWorldTransform(pose);
    // Both poses are set alike and the velocities cleared, or a reused kinematic object would seem
    // to sweep from its old place to this one.
    o.setInterpolationWorldTransform(pose);
    o.setLinearVelocity(btVector3(0, 0, 0));
    o.setAngularVelocity(btVector3(0, 0, 0));
    // Without this the next Sync would see a move and turn a freshly placed static collider into a
    // kinematic one.
    r.seenChange = c.transform()->changeCount();
    AddObject(&o);
    r.inWorld = true;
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
    // The record is made once, at the first enable, and kept through disables until BodyFreeing.
    if (aBody._slot < 0) {
        const int slot = TakeSlot(_bodies, _freeBodies);
        auto b = std::make_unique<BodyRecord>();
        b->body = &aBody;
        // False turns off the compound's internal bounds tree; 4 is the number of children it has
        // room for at first.
        b->compound = std::make_unique<btCompoundShape>(false, 4);
        b->placeholder = std::make_unique<btSphereShape>(0.05f);
        // The placeholder goes in from the start, so the compound has bounds and a size even
        // before any collider is attached.
        b->compound->addChildShape(btTransform::getIdentity(), b->placeholder.get());
        btRigidBody::btRigidBodyConstructionInfo info(aBody._mass, nullptr, b->compound.get());
        b->rb = std::make_unique<btRigidBody>(info);
        b->rb->setUserIndex(kKindBody);
        b->rb->setUserIndex2(slot);
        b->children.reserve(4);
        _bodies[static_cast<size_t>(slot)] = std::move(b);
        aBody._slot = slot;
    }
    BodyRecord& b = *_bodies[static_cast<size_t>(aBody._slot)];
    b.enabled = true;
    b.hasTarget = false;
    b.com = aBody._centerOfMass;
    b.Place(ObjectPose(*aBody.transform()), aBody.transform()->changeCount());
    // Velocities live in the Rigidbody while it is disabled; BodyDisabled stored them there, so a
    // body switched off and on again goes on as it was.
    b.rb->setLinearVelocity(ToBullet(aBody._velocity));
    b.rb->setAngularVelocity(ToBullet(aBody._angularVelocity));
    aBody._body = b.rb.get();
    // The body enters the world only when Sync rebuilds it, since its shape is not known until its
    // colliders have been looked at.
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
    // Read back before the Bullet body is let go, for BodyEnabled to restore.
    aBody._velocity = FromBullet(b.rb->getLinearVelocity());
    aBody._angularVelocity = FromBullet(b.rb->getAngularVelocity());
    b.enabled = false;
    b.hasTarget = false;
    // Lets go of the colliders' shapes now, because each collider is about to be rebuilt with
    // another owner and its shape destroyed.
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
    }
    // The Rigidbody must not reach the Bullet body while disabled; BodyEnabled sets the pointer
    // again.
    aBody._body = nullptr;
}

void PhysicsWorld::BodyFreeing(Rigidbody& aBody) {
    const int slot = aBody._slot;
    if (slot < 0) return;
    BodyDisabled(aBody);
    // Disabling marks the colliders but leaves their owner set until the next Sync. The slot is
    // about to be reused, so the link is cut here for disabled colliders as well.
    for (const auto& r : _colliders) {
        if (r && r->owner == slot) {
            r->owner = -1;
            r->child = -1;
        }
    }
    _bodies[static_cast<size_t>(slot)].reset();
    // Otherwise a queued entry could rebuild the next body that takes this slot.
    std::erase(_dirtyBodies, slot);
    FreeSlot(_freeBodies, slot);
    aBody._slot = -1;
}

// Returns the body to having no parts: every collider is detached, and the compound is left with
// the placeholder alone. The rigid body may still point to a collider's own shape afterwards, so
// callers follow up with UseShape.
void PhysicsWorld::ClearCompound(BodyRecord& aBody) {
    btCompoundShape& compound = *aBody.compound;
    // Backwards, because Bullet fills a removed child's place with the last one; removing from the
    // end leaves the remaining indices valid.
    for (int i = compound.getNumChildShapes(); i-- > 0;)
        compound.removeChildShapeByIndex(i);
    for (int slot : aBody.children) {
        // A slot may already be empty here, hence the test.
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

// Copies the Rigidbody's settings to Bullet. RebuildBody calls it for new shapes and BodyChanged
// for new values, so every setting is written whole and none relies on what was there before.
void PhysicsWorld::ApplyBodySettings(BodyRecord& aBody) {
    Rigidbody& body = *aBody.body;
    btRigidBody& rb = *aBody.rb;
    const bool kinematic = body._isKinematic;
    // The static flag is left out on purpose: setMassProps sets it for zero mass and clears it for
    // any other.
    int flags = rb.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (aBody.empty) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    rb.setCollisionFlags(flags);

    if (kinematic) {
        // Zero mass means infinite mass to Bullet, so contacts and forces cannot move a kinematic
        // body.
        rb.setMassProps(0.0f, btVector3(0, 0, 0));
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
        // A kinematic body must not fall asleep, or its moves would no longer reach the bodies
        // that touch it.
        rb.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(0, 0, 0);
        // Bullet would otherwise take the inertia from the shape in use; a body without colliders
        // takes that of the small placeholder sphere, so that it can still turn.
        if (aBody.empty) {
            aBody.placeholder->calculateLocalInertia(body._mass, inertia);
        } else {
            rb.getCollisionShape()->calculateLocalInertia(body._mass, inertia);
        }
        rb.setMassProps(body._mass, inertia);
        // Coming back from kinematic: sleeping is allowed again. Other states are kept, so
        // changing a setting does not wake a sleeping body here.
        if (rb.getActivationState() == DISABLE_DEACTIVATION) rb.forceActivationState(ACTIVE_TAG);
    }
    // Recomputes the world-space inertia from the values just set and the current rotation.
    rb.updateInertiaTensor();

    const int c = body._constraints;
    // A factor of 0 drops that axis from all velocity changes: with kFreezePositionY alone the
    // linear factor is (1, 0, 1).
    rb.setLinearFactor(btVector3((c & kFreezePositionX) ? 0.0f : 1.0f, (c & kFreezePositionY) ? 0.0f : 1.0f,
                                 (c & kFreezePositionZ) ? 0.0f : 1.0f));
    rb.setAngularFactor(btVector3((c & kFreezeRotationX) ? 0.0f : 1.0f, (c & kFreezeRotationY) ? 0.0f : 1.0f,
                                  (c & kFreezeRotationZ) ? 0.0f : 1.0f));
    if (body._useGravity && !kinematic) {
        // The flag matters as well as the value, because Bullet writes the world's gravity to
        // every body without it, when the body is added and when the world's gravity is set.
        rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(ToBullet(_gravity));
    } else {
        rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(btVector3(0, 0, 0));
    }
    // Bullet's own damping stays off, since Step applies drag itself; having both would slow the
    // body twice.
    rb.setDamping(0.0f, 0.0f);
    rb.setSleepingThresholds(0.1f, 0.1f);

    // Bullet files bodies by kind when they are added; a change of kind or of contact response re-adds
    // (unless a rebuild is due, which settles it).
    if (aBody.inWorld && !aBody.dirty &&
        (kinematic != aBody.kinematicInWorld || aBody.empty != aBody.emptyInWorld)) {
        // ShouldPair answers differently for the new kind, but the broadphase asks it only when an
        // overlap begins. Leaving and entering again makes all of them begin anew.
        RemoveObject(&rb);
        AddObject(&rb);
    }
    aBody.kinematicInWorld = kinematic;
    aBody.emptyInWorld = aBody.empty;
}

// Rebuilds a body's shape from the colliders that move with it, then its centre of mass, its pose
// and its settings. The colliders must have been settled before, since their owner and trigger
// state are read here.
void PhysicsWorld::RebuildBody(int aSlot) {
    BodyRecord& b = *_bodies[static_cast<size_t>(aSlot)];
    if (!b.enabled) return;
    Rigidbody& body = *b.body;
    // Read before anything is changed: it is derived from the old centre of mass, and the body is
    // put back at this pivot once the centre has moved.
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
        // Skips colliders that belong to another body further down, and triggers and concave
        // meshes, which have objects of their own.
        if (!r.enabled || r.dirty || r.owner != aSlot || r.trigger || !c->IsConvex()) continue;
        if (!BuildShape(r)) continue;
        const btTransform rel = toLocal * ColliderPose(*c);
        r.offset = rel;
        // The lower bound keeps a flat or zero-sized shape from contributing no weight at all,
        // which could leave a division by zero below.
        const float v = std::max(c->Volume(AbsScale(r.shapeScale)), 1e-6f);
        weighted += FromBullet(rel.getOrigin()) * v;
        volume += v;
        _scratchSlots.push_back(c->_slot);
    }
    // The average of the part centres weighted by volume, unless a centre was set explicitly. A
    // part of volume 1 at x = 0 and one of volume 3 at x = 4 give 12 / 4, so x = 3.
    if (!body._centerOfMassSet) body._centerOfMass = volume > 0.0f ? weighted / volume : Vector3(0.0f);
    b.com = body._centerOfMass;
    // Shifts from pivot space to centre-of-mass space, the frame in which Bullet expects the
    // shape.
    const btTransform fromCenter = Offset(-b.com);
    btCollisionShape* shape = b.compound.get();
    const ColliderRecord* only =
        _scratchSlots.size() == 1 ? _colliders[static_cast<size_t>(_scratchSlots[0])].get() : nullptr;
    // The distance is compared squared, so 1e-12 stands for 1e-6 units. Any real offset or
    // rotation needs the compound, because a directly used shape has no local pose.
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
            // The child number is the index in children, and children are added to the compound in
            // the same order, so a contact's child index leads straight to the collider's slot.
            r.child = static_cast<int>(b.children.size());
            b.children.push_back(slot);
            // With the centre of mass at x = 3, the part at x = 4 becomes a child at x = 1.
            b.compound->addChildShape(fromCenter * r.offset, r.shape);
        }
        b.compound->recalculateLocalAabb();
        b.empty = false;
    }
    b.scale = body.transform()->lossyScale();
    // Comes after the parts are in place, and before the settings, which take the inertia from the
    // shape in use.
    UseShape(b, shape);

    // The same pivot on the new centre of mass. Writing the old Bullet pose back instead would
    // make the object jump by the change of centre.
    b.Place(objectPose, body.transform()->changeCount());
    // ApplyBodySettings skips its re-add while a rebuild is due, so the flag has to be down before
    // the call.
    b.dirty = false;
    // Mass and flags must be set before the body is added, because Bullet files it as static,
    // kinematic or dynamic at that moment.
    ApplyBodySettings(b);
    if (!b.inWorld) {
        AddObject(b.rb.get());
        b.inWorld = true;
        b.kinematicInWorld = body._isKinematic;
        b.emptyInWorld = b.empty;
    } else {
        _world->updateSingleAabb(b.rb.get());
    }
    // A sleeping body would ignore its new shape or mass until something touched it.
    if (!body._isKinematic) b.rb->activate(true);
}

// Asks for a move that is carried out in the next Sync. Either pointer may be null to leave that
// part unchanged.
void PhysicsWorld::SetMoveTarget(Rigidbody& aBody, const Vector3* aPosition, const Quaternion* aRotation) {
    // With no enabled body there is nothing to simulate the move, so the transform is set at once.
    if (aBody._slot < 0 || !_bodies[static_cast<size_t>(aBody._slot)]->enabled) {
        if (aPosition) aBody.transform()->SetPosition(*aPosition);
        if (aRotation) aBody.transform()->SetRotation(*aRotation);
        return;
    }
    BodyRecord& b = *_bodies[static_cast<size_t>(aBody._slot)];
    // The first request starts from the present pose, so a position alone keeps the rotation. A
    // second request before the sync builds on the first: a position and then a rotation end up as
    // one move.
    if (!b.hasTarget) b.target = BodyObjectPose(aBody);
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
    // A call made while a sync is running returns at once, since the lists below are being walked.
    if (_syncing) return;
    _syncing = true;
    if (_refilterAll) RefilterAll();
    // Transforms moved by hand: bodies teleport, rescaled shapes rebuild.
    for (size_t i = 0; i < _bodies.size(); ++i) {
        BodyRecord* b = _bodies[i].get();
        if (!b || !b->enabled || !b->inWorld) continue;
        const Transform& t = *b->body->transform();
        if (t.changeCount() == b->seenChange) continue;
        const Vector3 scale = t.lossyScale();
        // A new scale changes the shapes. The parts are marked along with the body, so their own
        // state is settled before the body collects them.
        if (scale != b->scale) {
            MarkBodyDirty(static_cast<int>(i));
            for (int slot : b->children)
                MarkColliderDirty(slot);
        }
        // The body is placed right away even when a rebuild is due, so that BodyObjectPose gives
        // the new pose to that rebuild.
        b->Place(ObjectPose(t), t.changeCount());
        if (!b->body->_isKinematic) b->rb->activate(true);
        if (!b->empty) _world->updateSingleAabb(b->rb.get());
    }
    for (size_t i = 0; i < _colliders.size(); ++i) {
        ColliderRecord* r = _colliders[i].get();
        // Colliders carried by a body are left to the last loop, which places them from the body's
        // pose.
        if (!r || !r->enabled || !r->inWorld || r->owner >= 0) continue;
        const Transform& t = *r->collider->transform();
        if (t.changeCount() == r->seenChange) continue;
        r->seenChange = t.changeCount();
        if (t.lossyScale() != r->shapeScale) {
            // Out of the world until the rebuild later in this sync, which builds the shape at the
            // new scale and adds the object again.
            RemoveStandalone(*r);
            MarkColliderDirty(static_cast<int>(i));
            continue;
        }
        if (!r->kinematic) {
            // Static geometry that moves is kinematic from now on, so that it wakes and pushes bodies.
            r->kinematic = true;
            RemoveStandalone(*r);
            MarkColliderDirty(static_cast<int>(i));
            continue;
        }
        // Only the world pose is set. The interpolation pose stays behind, and Bullet takes the
        // velocity of the move from the difference.
        r->object->setWorldTransform(ColliderPose(*r->collider));
        _world->updateSingleAabb(r->object.get());
    }

    // What was enabled or changed. Colliders first: they decide which bodies rebuild.
    for (size_t i = 0; i < _dirtyColliders.size(); ++i) {
        const int slot = _dirtyColliders[i];
        const auto& r = _colliders[static_cast<size_t>(slot)];
        if (!r || !r->dirty) continue;
        // Cleared before the rebuild, so that a mark made during it counts as a new one.
        r->dirty = false;
        RebuildCollider(slot);
    }
    _dirtyColliders.clear();
    for (size_t i = 0; i < _dirtyBodies.size(); ++i) {
        const int slot = _dirtyBodies[i];
        const auto& b = _bodies[static_cast<size_t>(slot)];
        if (!b || !b->dirty) continue;
        b->dirty = false;
        // Collider rebuilds above may have queued more bodies, both the one a collider left and
        // the one it joined; those are handled in this loop, within the same sync.
        RebuildBody(slot);
    }
    _dirtyBodies.clear();

    // Kinematic targets, then the colliders that follow bodies.
    for (auto& bp : _bodies) {
        BodyRecord* b = bp.get();
        if (!b || !b->enabled || !b->hasTarget) continue;
        b->hasTarget = false;
        // The target is a pivot pose, while Bullet wants the centre of mass.
        const btTransform pose = b->target * Offset(b->com);
        b->rb->setWorldTransform(pose);
        if (b->body->_isKinematic) {
            // The interpolation pose stays where it was: Bullet derives the move's velocity from the two.
            b->movedByTarget = true;
        } else {
            // A dynamic body jumps to its target with no velocity from the move; previous and
            // current follow, so that it is not drawn gliding there.
            b->rb->setInterpolationWorldTransform(pose);
            b->previous = b->current = pose;
            b->rb->activate(true);
        }
        if (!b->empty) _world->updateSingleAabb(b->rb.get());
    }
    for (auto& rp : _colliders) {
        ColliderRecord* r = rp.get();
        if (!r || !r->enabled || !r->inWorld || r->owner < 0) continue;
        const BodyRecord& b = *_bodies[static_cast<size_t>(r->owner)];
        // Runs last, when every body has its final pose for this sync, so triggers and concave
        // meshes do not lag a step behind their body.
        r->object->setWorldTransform(BodyObjectPose(*b.body) * r->offset);
        _world->updateSingleAabb(r->object.get());
    }
    _syncing = false;
}

// One step of exactly aSeconds: sync, note the state before, apply drag, simulate, write poses
// back, find what changed in contact and report it.
void PhysicsWorld::Step(float aSeconds) {
    // Handlers run in the middle of a walk over the reports, and a nested step would add to the
    // list and move the bodies under them.
    if (_stepping || _delivering) {
        log::Error("Physics: a step cannot start inside another step or inside a physics report.");
        return;
    }
    // Written as a negation so that NaN is refused along with zero and negative times.
    if (!(aSeconds > 0.0f)) return;
    Sync();
    if (_world && _objectsInWorld > 0) {
        _stepping = true;
        for (auto& bp : _bodies) {
            BodyRecord* b = bp.get();
            if (!b || !b->inWorld) continue;
            b->previous = b->current;
            // Taken before drag and before the solver. Afterwards an impact has already been
            // cancelled out, and a crate that hit the floor at 5 units per second would report
            // almost nothing.
            b->velocityBefore = b->rb->getLinearVelocity();
            b->angularBefore = b->rb->getAngularVelocity();
            b->centerBefore = b->rb->getCenterOfMassPosition();
            const Rigidbody& body = *b->body;
            // Kinematic bodies have no drag, and sleeping ones have no speed to lose.
            if (body._isKinematic || !b->rb->isActive()) continue;
            // Drag as a share of velocity lost per second.
            if (body._drag > 0.0f)
                b->rb->setLinearVelocity(b->rb->getLinearVelocity() *
                                         std::max(0.0f, 1.0f - body._drag * aSeconds));
            // A drag of 0.5 over 0.02 s leaves a factor of 0.99. A drag of 60 would give -0.2 and
            // turn the spin around, so the factor stops at 0.
            if (body._angularDrag > 0.0f) {
                b->rb->setAngularVelocity(b->rb->getAngularVelocity() *
                                          std::max(0.0f, 1.0f - body._angularDrag * aSeconds));
            }
        }
        // With 0 substeps Bullet runs one step of the full time given and does no time keeping or
        // interpolation of its own.
        _world->stepSimulation(aSeconds, 0, aSeconds);
        for (auto& bp : _bodies) {
            BodyRecord* b = bp.get();
            if (!b || !b->inWorld) continue;
            b->current = b->rb->getWorldTransform();
            // Sleeping bodies and kinematic ones without a target keep their transforms untouched,
            // so their change count does not rise for nothing.
            const bool moved = b->body->_isKinematic ? b->movedByTarget : b->rb->isActive();
            b->movedByTarget = false;
            if (moved) b->WriteTransform(b->current);
        }
        _stepping = false;
        ScanContacts();
    } else if (!_touching.empty()) {
        // The world is empty but pairs are still recorded: a scan that finds no contacts turns
        // each of them into an exit.
        ScanContacts();
    }
    // Comes after all poses are written, so that handlers see every object where the step left it.
    DeliverReports();
}

// Shows bodies between the last two steps: 0 is the earlier pose, 1 the later one, and other
// values are clamped. Only the transforms change; the simulation keeps its own pose.
void PhysicsWorld::Interpolate(float aAlpha) {
    const float alpha = std::clamp(aAlpha, 0.0f, 1.0f);
    for (auto& bp : _bodies) {
        BodyRecord* b = bp.get();
        if (!b || !b->inWorld || b->body->_interpolation != RigidbodyInterpolation::Interpolate) continue;
        if (b->body->transform()->changeCount() != b->seenChange) continue;  // placed by hand: that wins
        // A body that did not move in the last step has nothing to blend.
        if (b->previous == b->current) continue;
        btTransform pose;
        // Positions blend in a straight line and rotations along the arc: from x = 2 to x = 4 with
        // alpha 0.25 gives x = 2.5.
        pose.setOrigin(b->previous.getOrigin().lerp(b->current.getOrigin(), alpha));
        pose.setRotation(b->previous.getRotation().slerp(b->current.getRotation(), alpha));
        b->WriteTransform(pose);
    }
}

// Between collision detection and the solver: each contact point's friction and bounce from the two
// colliders' materials.
void PhysicsWorld::RefreshMaterials() {
    const int count = _dispatcher->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = _dispatcher->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        // Triggers and empty bodies are never solved, so their friction and bounce do not matter.
        if (!o0->hasContactResponse() || !o1->hasContactResponse()) continue;
        for (int p = 0; p < points; ++p) {
            btManifoldPoint& pt = m->getContactPoint(p);
            // Found per point and not per manifold, because the points of one compound body may
            // lie on parts with different materials.
            const Collider* c0 = ColliderAt(ColliderSlotOf(o0, pt.m_index0));
            const Collider* c1 = ColliderAt(ColliderSlotOf(o1, pt.m_index1));
            const PhysicsMaterial& m0 = c0 ? c0->EffectiveMaterial() : PhysicsMaterial::Default();
            const PhysicsMaterial& m1 = c1 ? c1->EffectiveMaterial() : PhysicsMaterial::Default();
            const btVector3 relative =
                VelocityAt(o0, pt.getPositionWorldOnA()) - VelocityAt(o1, pt.getPositionWorldOnB());
            const btVector3& n = pt.m_normalWorldOnB;
            // Takes out the part along the normal and leaves the sliding. A relative velocity of
            // (3, -4, 0) on a floor with normal (0, 1, 0) leaves (3, 0, 0).
            const btVector3 tangential = relative - n * n.dot(relative);
            // Squared on both sides to avoid the root: a slide of 3 gives 9 against 0.01, so
            // dynamic friction applies.
            const bool resting = tangential.length2() < kStaticFrictionSpeed * kStaticFrictionSpeed;
            pt.m_combinedFriction = resting
                                        ? PhysicsMaterial::Combine(m0.staticFriction, m0.frictionCombine,
                                                                   m1.staticFriction, m1.frictionCombine)
                                        : PhysicsMaterial::Combine(m0.dynamicFriction, m0.frictionCombine,
                                                                   m1.dynamicFriction, m1.frictionCombine);
            // Restitution has a combine mode of its own, so a pair may use Maximum for bounce and
            // Average for friction.
            pt.m_combinedRestitution =
                PhysicsMaterial::Combine(m0.bounciness, m0.bounceCombine, m1.bounciness, m1.bounceCombine);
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

// Collects every touch Bullet knows after a step, one entry per collider pair, and compares it
// with the previous scan to queue enters and exits. Nothing is delivered here.
void PhysicsWorld::ScanContacts() {
    _current.clear();
    const int count = _world ? _dispatcher->getNumManifolds() : 0;
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = _dispatcher->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        // The point with the smallest distance, that is the deepest one, stands for the whole
        // manifold; its child indices also decide which colliders are named.
        int deepest = 0;
        for (int p = 1; p < points; ++p) {
            if (m->getContactPoint(p).getDistance() < m->getContactPoint(deepest).getDistance()) deepest = p;
        }
        const btManifoldPoint& pt = m->getContactPoint(deepest);
        const ObjectInfo i0 = Describe(o0);
        const ObjectInfo i1 = Describe(o1);
        const bool trigger = i0.trigger || i1.trigger;
        if (trigger) {
            // A trigger has to be truly overlapped, as Bullet also keeps points for shapes that
            // are merely near. Two fixed objects give no trigger report.
            if (pt.getDistance() > 0.0f || (i0.owner < 0 && i1.owner < 0)) continue;
        } else if (!i0.dynamic && !i1.dynamic) {
            // Solid contacts count from the first contact point (within Bullet's contact margin), which is
            // the step that took the impact.
            continue;
        }
        int s0 = ColliderSlotOf(o0, pt.m_index0);
        int s1 = ColliderSlotOf(o1, pt.m_index1);
        // No collider could be named for one side, or both sides are the same one.
        if (s0 < 0 || s1 < 0 || s0 == s1) continue;
        Pair pair;
        pair.trigger = trigger;
        pair.point = FromBullet(pt.getPositionWorldOnB());
        // The normal on o1 points from o1 towards o0: as side 0 sees it, from the other side to itself.
        Vector3 normal = FromBullet(pt.m_normalWorldOnB);
        Vector3 relative = FromBullet(VelocityBefore(o0, pt.getPositionWorldOnA()) -
                                      VelocityBefore(o1, pt.getPositionWorldOnB()));
        // Slots 9 and 4 are stored as a = 4 and b = 9. Normal and velocity are given from side a's
        // view, so they turn around with the swap.
        if (s0 > s1) {
            std::swap(s0, s1);
            normal = -normal;
            relative = -relative;
        }
        pair.a = s0;
        pair.b = s1;
        pair.normal = normal;
        pair.relativeVelocity = relative;
        _current.push_back(pair);
    }
    // Sorting puts equal pairs side by side for unique, and gives the merge below and the reports
    // an order that does not depend on Bullet's.
    std::sort(_current.begin(), _current.end());
    _current.erase(std::unique(_current.begin(), _current.end(),
                               [](const Pair& x, const Pair& y) { return x.SameAs(y); }),
                   _current.end());

    // Old against new, both sorted: what left reports an exit, what came reports an enter.
    _merged.clear();
    size_t i = 0, j = 0;
    // With {1-2, 3-4} touching before and {3-4, 5-6} now, 1-2 gives an exit, 3-4 stays silent and
    // 5-6 gives an enter. _merged comes out sorted, ready for the next scan.
    while (i < _touching.size() || j < _current.size()) {
        if (j == _current.size() || (i < _touching.size() && _touching[i] < _current[j])) {
            _reports.push_back(Report{_touching[i], false, false});
            ++i;
        } else if (i == _touching.size() || _current[j] < _touching[i]) {
            _reports.push_back(Report{_current[j], true, false});
            _merged.push_back(_current[j]);
            ++j;
        } else {
            // A touch that goes on keeps the contact data it began with.
            _merged.push_back(_touching[i]);
            ++i;
            ++j;
        }
    }
    // Swapped, not copied, so both vectors keep their capacity from step to step.
    std::swap(_touching, _merged);
}

// Ends every touch of a collider that is leaving, right away rather than at the next scan. Its
// slot must still resolve, because the exits name it.
void PhysicsWorld::FlushPairs(int aSlot) {
    size_t kept = 0;
    bool any = false;
    for (size_t i = 0; i < _touching.size(); ++i) {
        const Pair& pair = _touching[i];
        if (pair.a != aSlot && pair.b != aSlot) {
            // Kept pairs move forward over the removed ones in their old order, so _touching stays
            // sorted as ScanContacts needs.
            _touching[kept++] = pair;
            continue;
        }
        any = true;
        // An enter still waiting in this delivery is dropped rather than followed by its exit.
        bool dropped = false;
        // Starts behind the report now being delivered, whose handlers are already running.
        // Outside a delivery there is nothing waiting to search.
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
            // There is no contact to describe any more, so the exit carries zeros.
            exit.point = exit.normal = exit.relativeVelocity = Vector3(0.0f);
            _reports.push_back(Report{exit, false, false});
        }
    }
    _touching.resize(kept);
    // During a delivery this returns at once, and the loop already running reaches the new exits.
    if (any) DeliverReports();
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
