#pragma once
// PhysicsWorld: the Bullet world behind Physics, Collider and Rigidbody. Internal to platform_physics
// (the only header of the module that includes Bullet); game code uses the classes it serves.
//
// Records. Every collider and body that has ever been enabled owns a record here, kept until the
// component is freed, so that disabling and enabling (pooled objects) allocates nothing. A solid convex
// collider that moves with a body is a child of the body's compound shape; every other collider (static
// geometry, triggers, triangle meshes) is a collision object of its own, which follows its body when it
// has one. Building is lazy: enabling or changing something marks it dirty, and Sync builds what is
// dirty before a step or a query. Leaving is immediate: a disabled collider is out of the world, and
// its pairs have reported their exits, before OnDisable returns.
//
// Cost. Work follows what changed, not what exists: the transforms of bodies and colliders are watched
// (see Transform::SetWatchKey), so Sync visits only the ones that moved, the kinematic targets set and
// the colliders that follow bodies; a step passes by bodies at rest, the materials are worked out only
// for the contacts the solver is about to use, and the contact scan keeps the result of every manifold
// that Bullet left alone. Interpolation visits the bodies that moved in the last step.
//
// Reports. After every step the contact manifolds give the set of touching collider pairs; the
// difference to the previous step's set gives the enters and exits, delivered in pair order (an enter
// carries the deepest contact point of its manifold). A collider
// that leaves flushes its pairs as exits at once; while reports are being delivered those exits queue
// behind the ones in progress, and an enter not yet delivered is dropped instead of being followed by
// its exit.
//
// Determinism. Everything is walked in record order, and the Bullet world is made anew whenever it
// becomes empty (a level unloaded, a test torn down), so that the same scene built again starts from the
// same broadphase and solver state.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/layer_mask.h"
#include "platform/core/math.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace platform {

class Transform;

inline btVector3 ToBullet(const Vector3& aV) {
    return btVector3(aV.x, aV.y, aV.z);
}
inline Vector3 FromBullet(const btVector3& aV) {
    return Vector3(aV.x(), aV.y(), aV.z());
}
inline btQuaternion ToBullet(const Quaternion& aQ) {
    return btQuaternion(aQ.x, aQ.y, aQ.z, aQ.w);
}
inline Quaternion FromBullet(const btQuaternion& aQ) {
    return Quaternion(aQ.w(), aQ.x(), aQ.y(), aQ.z());
}

class PhysicsWorld {
public:
    static PhysicsWorld& Current();

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Component events.
    void ColliderEnabled(Collider& aCollider);
    void ColliderDisabled(Collider& aCollider);
    void ColliderFreeing(Collider& aCollider);
    void ColliderChanged(Collider& aCollider);
    void BodyEnabled(Rigidbody& aBody);
    void BodyDisabled(Rigidbody& aBody);
    void BodyFreeing(Rigidbody& aBody);
    // Mass, kinematic switch, gravity or constraints changed: applied at once, nothing is rebuilt.
    void BodyChanged(Rigidbody& aBody);
    // The centre of mass was set or reset: the compound is rebuilt.
    void BodyCenterChanged(Rigidbody& aBody);
    void SetMoveTarget(Rigidbody& aBody, const Vector3* aPosition, const Quaternion* aRotation);
    void Teleport(Rigidbody& aBody, const Vector3* aPosition, const Quaternion* aRotation);
    // The body's object pose (its pivot, not its centre of mass) as the physics sees it.
    btTransform BodyObjectPose(const Rigidbody& aBody) const;
    // The enabled body aCollider moves with, or null.
    Rigidbody* ResolveOwner(const Collider& aCollider) const;

    void Step(float aSeconds);
    void Sync();
    // Writes the pose between the last two steps (aAlpha 0..1) to the transforms of interpolated bodies.
    void Interpolate(float aAlpha);

    Vector3 gravity() const { return _gravity; }
    void SetGravity(const Vector3& aGravity);
    void IgnoreLayerCollision(int aLayerA, int aLayerB, bool aIgnore);
    bool LayersCollide(int aLayerA, int aLayerB) const;
    void ResetSettings();

    bool Raycast(const Vector3& aOrigin, const Vector3& aDirection, float aMaxDistance, LayerMask aMask,
                 TriggerPolicy aTriggers, RaycastHit* aHit, std::vector<RaycastHit>* aAll);
    bool SphereCast(const Vector3& aOrigin, float aRadius, const Vector3& aDirection, float aMaxDistance,
                    LayerMask aMask, TriggerPolicy aTriggers, RaycastHit* aHit,
                    std::vector<RaycastHit>* aAll);
    int OverlapSphere(const Vector3& aCenter, float aRadius, LayerMask aMask, TriggerPolicy aTriggers,
                      std::vector<Collider*>* aOut);
    void GetStaticColliders(std::vector<Collider*>& aOut, LayerMask aMask) const;

    void Reserve(int aColliders, int aBodies);
    int colliderCount() const;
    int bodyCount() const;
    int awakeBodyCount() const;

    // What a query or a report needs to know of a Bullet object's hit part: the collider's record slot
    // (-1 for a body's placeholder shape).
    int ColliderSlotOf(const btCollisionObject* aObject, int aChildIndex) const;
    Collider* ColliderAt(int aSlot) const;

    // Bullet's callbacks.
    bool ShouldPair(const btCollisionObject* aA, const btCollisionObject* aB) const;
    void NearPair(btBroadphasePair& aPair, btCollisionDispatcher& aDispatcher, const btDispatcherInfo& aInfo);
    void ClearPairContacts(btBroadphasePair& aPair);
    // Friction and bounce of the contacts of the manifolds the solver is about to solve.
    void RefreshMaterials(btPersistentManifold* const* aManifolds, int aCount);
    void ManifoldMade(btPersistentManifold* aManifold);
    void ManifoldReleasing(btPersistentManifold* aManifold);
    void ManifoldChanged(btPersistentManifold* aManifold);

    // A query's candidate hit.
    struct QueryHit {
        int slot = -1;
        float fraction = 1.0f;
        btVector3 point{0, 0, 0};
        btVector3 normal{0, 0, 0};
    };

private:
    struct ColliderRecord;
    struct BodyRecord;
    struct Pair;
    struct Report;
    struct ContactKey;
    struct ManifoldEntry;
    class Dispatcher;
    class Solver;
    class PairFilter;

    // A transform the world mirrors: the body and the colliders on its object.
    struct Watch {
        Transform* transform = nullptr;
        int body = -1;
        int firstCollider = -1;  // then ColliderRecord::nextInWatch
    };

    struct ObjectInfo {
        int layer = 0;
        int owner = -1;  // body slot, or -1 for static geometry
        bool trigger = false;
        bool dynamic = false;
        bool empty = false;
    };
    ObjectInfo Describe(const btCollisionObject* aObject) const;

    void CreateBulletWorld();
    void DestroyBulletWorld();
    void EnsureBulletWorld();
    void AddObject(btRigidBody* aObject);
    void RemoveObject(btRigidBody* aObject);

    void MarkColliderDirty(int aSlot);
    void MarkBodyDirty(int aSlot);
    void RebuildCollider(int aSlot);
    void RebuildBody(int aSlot);
    void ClearCompound(BodyRecord& aBody);
    // Points the body at aShape (its compound, or the one collider's shape it uses directly).
    void UseShape(BodyRecord& aBody, btCollisionShape* aShape);
    void ApplyBodySettings(BodyRecord& aBody);
    bool BuildShape(ColliderRecord& aRecord);
    void DestroyShape(ColliderRecord& aRecord);
    void RemoveStandalone(ColliderRecord& aRecord);

    int WatchOf(Transform& aTransform);
    void ReleaseWatch(int aWatch);
    void UnlinkFromWatch(int aSlot);
    void TakeMovedTransforms();
    void SyncFollower(ColliderRecord& aRecord);
    void AddFollower(int aSlot);
    void RemoveFollower(int aSlot);
    void AddToWorldList(BodyRecord& aBody);
    void RemoveFromWorldList(BodyRecord& aBody);
    void MarkManifold(btPersistentManifold* aManifold);

    void RefilterAll();
    // The touching pair a manifold stands for, if it stands for one.
    bool KeyOf(const btPersistentManifold& aManifold, ContactKey& aKey) const;
    // The contact of an enter: the deepest point of the manifold, as side a of the pair sees it.
    void FillContact(const btPersistentManifold& aManifold, Pair& aPair) const;
    void ScanContacts();
    btVector3 VelocityBefore(const btCollisionObject* aObject, const btVector3& aPoint) const;
    void FlushPairs(int aSlot);
    void DeliverReports();
    void Deliver(const Report& aReport);

    bool RaycastInternal(const Vector3& aOrigin, const Vector3& aDirection, float aMaxDistance, float aRadius,
                         LayerMask aMask, TriggerPolicy aTriggers, RaycastHit* aHit,
                         std::vector<RaycastHit>* aAll);
    void FillHit(RaycastHit& aHit, int aSlot, const btVector3& aPoint, const btVector3& aNormal,
                 float aDistance) const;

    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;
    std::unique_ptr<PairFilter> _filter;
    int _objectsInWorld = 0;
    bool _renewWorld = false;

    std::vector<std::unique_ptr<ColliderRecord>> _colliders;
    std::vector<int> _freeColliders;
    std::vector<std::unique_ptr<BodyRecord>> _bodies;
    std::vector<int> _freeBodies;
    std::vector<int> _dirtyColliders;
    std::vector<int> _dirtyBodies;
    std::vector<Watch> _watches;
    std::vector<int> _freeWatches;
    // Records whose transforms moved, taken from the transforms' queue by the next sync.
    std::vector<int> _movedBodies;
    std::vector<int> _movedColliders;
    // Bodies given a kinematic target since the last sync.
    std::vector<int> _targets;
    // Colliders of their own that follow a body, in record order.
    std::vector<int> _followers;
    // The bodies in the Bullet world, in record order, and those that moved in the last step.
    std::vector<BodyRecord*> _worldBodies;
    std::vector<int> _interpolating;
    std::vector<Collider*> _scratchColliders;
    std::vector<int> _scratchSlots;
    std::vector<QueryHit> _foundHits;

    std::vector<Pair> _touching;
    std::vector<Pair> _merged;
    // What each manifold stood for at the last scan, in the dispatcher's manifold order.
    std::vector<ManifoldEntry> _manifolds;
    std::vector<ContactKey> _keys;
    // Whether the set of touching pairs may differ from the last scan's without any manifold saying so.
    bool _touchingEdited = false;
    bool _keysChanged = true;
    // Bumped by every change to what a manifold's objects stand for (records rebuilt, bodies switched).
    uint32_t _structure = 0;
    // Layer changes seen by the last step, and whether the pair filter refused a pair Bullet had made.
    uint32_t _layerChangesSeen = 0;
    bool _pairsRefused = false;
    bool _checkPairs = false;
    std::vector<Report> _reports;
    size_t _deliveryIndex = 0;
    bool _delivering = false;
    bool _stepping = false;
    bool _syncing = false;
    bool _refilterAll = false;

    Vector3 _gravity{0.0f, -9.81f, 0.0f};
    uint32_t _layerMasks[32];

    // Query helpers, reused.
    btSphereShape _querySphere{0.5f};
    btCollisionObject _queryObject;
    btAlignedObjectArray<btPersistentManifold*> _manifoldScratch;
};

}  // namespace platform
