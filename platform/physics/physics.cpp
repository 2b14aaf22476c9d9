/*
 * Gives static access to the current PhysicsWorld: the calls look the world up afresh and forward
 * to it, so no state is kept here. Attach drives the simulation from the main loop through two
 * hooks, one that steps the world and one that places bodies between steps before the frame's
 * updates. The ray and sphere casts come in variants that share one world call and differ only in
 * which output pointer is set.
 */
#include "platform/physics/physics.h"

#include <algorithm>

#include "platform/core/time.h"
#include "platform/physics/physics_world.h"
#include "platform/runtime/application.h"

namespace platform {

void Physics::Attach(Application& aApplication) {
    // The step length is read at each call, so a changed fixed step applies from the next one.
    aApplication.AddHook(FramePhase::FixedStep, [] { PhysicsWorld::Current().Step(Time::fixedDeltaTime()); });
    // First thing after the frame's steps: bodies show where they are between the last two steps, by
    // how far the frame's clock has run past the last step.
    aApplication.AddHook(
        FramePhase::BeforeUpdate,
        [] {
            const double step = static_cast<double>(Time::fixedDeltaTime());
            // With a step of 0.02, a time of 1.015 and a fixed time of 1.0 give 0.015 / 0.02 =
            // 0.75, three quarters of the way between the last two steps. The clamp keeps the
            // blend from running past either of them.
            const double ahead = Time::time() - Time::fixedTime();
            PhysicsWorld::Current().Interpolate(static_cast<float>(std::clamp(ahead / step, 0.0, 1.0)));
        },
        -1000);
}

// Hands aSeconds straight to the world; neither the fixed step length nor Time's clocks are
// involved here.
void Physics::Simulate(float aSeconds) {
    PhysicsWorld::Current().Step(aSeconds);
}

void Physics::SyncTransforms() {
    PhysicsWorld::Current().Sync();
}

Vector3 Physics::gravity() {
    return PhysicsWorld::Current().gravity();
}

void Physics::SetGravity(const Vector3& aGravity) {
    PhysicsWorld::Current().SetGravity(aGravity);
}

void Physics::IgnoreLayerCollision(int aLayerA, int aLayerB, bool aIgnore) {
    PhysicsWorld::Current().IgnoreLayerCollision(aLayerA, aLayerB, aIgnore);
}

bool Physics::GetIgnoreLayerCollision(int aLayerA, int aLayerB) {
    // The world answers whether the layers collide, so the result is inverted.
    return !PhysicsWorld::Current().LayersCollide(aLayerA, aLayerB);
}

bool Physics::Raycast(const Vector3& aOrigin, const Vector3& aDirection, RaycastHit& aHit, float aMaxDistance,
                      LayerMask aMask, TriggerPolicy aTriggers) {
    // Of the last two arguments, the first receives the nearest hit and the second the list of all
    // hits; a null leaves that output out.
    return PhysicsWorld::Current().Raycast(aOrigin, aDirection, aMaxDistance, aMask, aTriggers, &aHit,
                                           nullptr);
}

bool Physics::Raycast(const Vector3& aOrigin, const Vector3& aDirection, float aMaxDistance, LayerMask aMask,
                      TriggerPolicy aTriggers) {
    // Both outputs are null, as only the yes or no is wanted.
    return PhysicsWorld::Current().Raycast(aOrigin, aDirection, aMaxDistance, aMask, aTriggers, nullptr,
                                           nullptr);
}

int Physics::RaycastAll(const Vector3& aOrigin, const Vector3& aDirection, std::vector<RaycastHit>& aHits,
                        float aMaxDistance, LayerMask aMask, TriggerPolicy aTriggers) {
    PhysicsWorld::Current().Raycast(aOrigin, aDirection, aMaxDistance, aMask, aTriggers, nullptr, &aHits);
    // The count is the list's size after the call, not the world's return value.
    return static_cast<int>(aHits.size());
}

bool Physics::SphereCast(const Vector3& aOrigin, float aRadius, const Vector3& aDirection, RaycastHit& aHit,
                         float aMaxDistance, LayerMask aMask, TriggerPolicy aTriggers) {
    return PhysicsWorld::Current().SphereCast(aOrigin, aRadius, aDirection, aMaxDistance, aMask, aTriggers,
                                              &aHit, nullptr);
}

int Physics::SphereCastAll(const Vector3& aOrigin, float aRadius, const Vector3& aDirection,
                           std::vector<RaycastHit>& aHits, float aMaxDistance, LayerMask aMask,
                           TriggerPolicy aTriggers) {
    PhysicsWorld::Current().SphereCast(aOrigin, aRadius, aDirection, aMaxDistance, aMask, aTriggers, nullptr,
                                       &aHits);
    return static_cast<int>(aHits.size());
}

int Physics::OverlapSphere(const Vector3& aCenter, float aRadius, std::vector<Collider*>& aOut,
                           LayerMask aMask, TriggerPolicy aTriggers) {
    return PhysicsWorld::Current().OverlapSphere(aCenter, aRadius, aMask, aTriggers, &aOut);
}

bool Physics::CheckSphere(const Vector3& aCenter, float aRadius, LayerMask aMask, TriggerPolicy aTriggers) {
    // Shares the overlap test with OverlapSphere, but passes no list, so only the count comes
    // back.
    return PhysicsWorld::Current().OverlapSphere(aCenter, aRadius, aMask, aTriggers, nullptr) > 0;
}

void Physics::GetStaticColliders(std::vector<Collider*>& aOut, LayerMask aMask) {
    // Must come first, so that the list reflects colliders changed since the last step.
    PhysicsWorld::Current().Sync();
    PhysicsWorld::Current().GetStaticColliders(aOut, aMask);
}

void Physics::Reserve(int aColliders, int aBodies) {
    PhysicsWorld::Current().Reserve(aColliders, aBodies);
}

int Physics::colliderCount() {
    return PhysicsWorld::Current().colliderCount();
}

int Physics::bodyCount() {
    return PhysicsWorld::Current().bodyCount();
}

int Physics::awakeBodyCount() {
    return PhysicsWorld::Current().awakeBodyCount();
}

void Physics::ResetSettings() {
    PhysicsWorld::Current().ResetSettings();
}

}  // namespace platform
