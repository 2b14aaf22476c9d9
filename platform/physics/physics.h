#pragma once
// Physics: the process-wide simulation settings and the scene queries.
//
// The simulation runs one step per fixed step of the main loop once Attach has hooked it in (each step
// runs after the components' FixedUpdate); Simulate steps it by hand (tools and tests). The same
// objects, created in the same order and driven by the same calls, give the same results bit for bit.
//
// Queries see the colliders as they are now: transforms moved since the last step count. Layer masks
// select the colliders' object layers; the default mask leaves out "Ignore Raycast" (layer 2). Hits of
// the All variants come sorted by distance, in vectors the caller keeps and reuses (nothing is
// allocated once they have grown to fit).

#include <vector>

#include "platform/core/layer_mask.h"
#include "platform/core/math.h"
#include "platform/physics/raycast_hit.h"

namespace platform {

class Application;
class Collider;

// Whether a query hits trigger colliders.
enum class TriggerPolicy : int { Ignore = 0, Collide = 1 };

class Physics {
public:
    // Every layer but "Ignore Raycast".
    static constexpr LayerMask kDefaultRaycastLayers = LayerMask(~(1 << 2));
    static constexpr float kInfinity = 1e30f;

    // Hooks the simulation into an application's fixed step, and the interpolation of bodies into its
    // frame. Once per application.
    static void Attach(Application& aApplication);
    // One step of aSeconds, reports included.
    static void Simulate(float aSeconds);
    // Brings the world up to date with moved transforms and changed colliders (queries do it themselves).
    static void SyncTransforms();

    static Vector3 gravity();
    static void SetGravity(const Vector3& aGravity);

    // The collision matrix: whether colliders on these two layers ignore each other (contacts and
    // trigger reports both). Queries are not affected (they use masks).
    static void IgnoreLayerCollision(int aLayerA, int aLayerB, bool aIgnore = true);
    static bool GetIgnoreLayerCollision(int aLayerA, int aLayerB);

    // The nearest hit along a ray, or false. aDirection need not be unit length (a zero one hits nothing).
    static bool Raycast(const Vector3& aOrigin, const Vector3& aDirection, RaycastHit& aHit,
                        float aMaxDistance = kInfinity, LayerMask aMask = kDefaultRaycastLayers,
                        TriggerPolicy aTriggers = TriggerPolicy::Collide);
    static bool Raycast(const Vector3& aOrigin, const Vector3& aDirection, float aMaxDistance = kInfinity,
                        LayerMask aMask = kDefaultRaycastLayers,
                        TriggerPolicy aTriggers = TriggerPolicy::Collide);
    // Every collider the ray crosses (one hit each, the nearest), nearest first; returns the count.
    static int RaycastAll(const Vector3& aOrigin, const Vector3& aDirection, std::vector<RaycastHit>& aHits,
                          float aMaxDistance = kInfinity, LayerMask aMask = kDefaultRaycastLayers,
                          TriggerPolicy aTriggers = TriggerPolicy::Collide);

    // A sphere of aRadius swept from aOrigin along aDirection. Colliders the sphere already overlaps at
    // its start are not hits. distance is how far the centre travelled.
    static bool SphereCast(const Vector3& aOrigin, float aRadius, const Vector3& aDirection, RaycastHit& aHit,
                           float aMaxDistance = kInfinity, LayerMask aMask = kDefaultRaycastLayers,
                           TriggerPolicy aTriggers = TriggerPolicy::Collide);
    static int SphereCastAll(const Vector3& aOrigin, float aRadius, const Vector3& aDirection,
                             std::vector<RaycastHit>& aHits, float aMaxDistance = kInfinity,
                             LayerMask aMask = kDefaultRaycastLayers,
                             TriggerPolicy aTriggers = TriggerPolicy::Collide);

    // Colliders overlapping the sphere, each once, in a stable order; replaces aOut's contents and returns
    // the count.
    static int OverlapSphere(const Vector3& aCenter, float aRadius, std::vector<Collider*>& aOut,
                             LayerMask aMask = LayerMask::Everything(),
                             TriggerPolicy aTriggers = TriggerPolicy::Collide);
    static bool CheckSphere(const Vector3& aCenter, float aRadius, LayerMask aMask = LayerMask::Everything(),
                            TriggerPolicy aTriggers = TriggerPolicy::Collide);

    // Enabled static solid colliders (no rigid body) on the layers of aMask: the level's fixed geometry,
    // as navigation building reads it. Replaces aOut's contents.
    static void GetStaticColliders(std::vector<Collider*>& aOut, LayerMask aMask = LayerMask::Everything());

    // Room for that many colliders and bodies without growing anything while playing.
    static void Reserve(int aColliders, int aBodies);

    // Counts, for tools, tests and benchmarks.
    static int colliderCount();
    static int bodyCount();
    static int awakeBodyCount();

    // Gravity and the collision matrix back to their defaults (tests).
    static void ResetSettings();
};

}  // namespace platform
