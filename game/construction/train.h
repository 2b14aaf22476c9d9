/*
 * Separates what is authored from what is derived or running. Members listed in a DeclareFields
 * are the authored ones; Awake turns some of them into cached values, which the Trailer getters
 * and TrainLength then expose. Those cached values are computed once, so a later change to an
 * authored field does not reach them. The locomotive is itself a trailer and refers to the others
 * through a list, while its engine is a separate component joined to it by a node.
 */
#pragma once
// The train as data: trailers (length, wheel pairs, cabin, wheels, wiggle, cargo slots, inventory), the
// locomotive that pulls them and its engine's settings and running state. No system of the game moves a
// train; the components carry their data and set themselves up when created.

#include <vector>

#include "framework/core/mox_node.h"
#include "game/items/inventory.h"
#include "platform/core/animation_curve.h"
#include "platform/core/fields.h"
#include "platform/render/particle_system.h"

namespace quarrow {

// Base for both pulled cars and the locomotive. Until Awake has run, the wheel distance is 0 and
// the cabin and inventory getters return nothing.
class Trailer : public platform::Component {
    QUARROW_TYPE(Trailer, platform::Component)
public:
    struct WheelItem {
        platform::Ref<platform::Transform> wheel;
        // Yaw in degrees and the spin's sign.
        float y = 0.0f;
        // Multiplies the angle, so 1 keeps it and -1 reverses it: SetRotation(30) with dir -1 and
        // y 180 gives Euler(-30, 180, 0). A size other than 1 also scales the turn.
        float dir = 1.0f;
        static void DeclareFields(platform::Fields<WheelItem>& f) {
            f.Add("wheel", &WheelItem::wheel);
            f.Add("y", &WheelItem::y);
            f.Add("dir", &WheelItem::dir);
        }
        // The wheel's local rotation: Euler(dir * angle, y, 0).
        void SetRotation(float aAngle) const;
    };
    struct WiggleItem {
        platform::Ref<platform::Transform> model;
        float speed = 0.0f;
        float amplitude = 0.0f;
        float offset = 0.0f;
        static void DeclareFields(platform::Fields<WiggleItem>& f) {
            f.Add("model", &WiggleItem::model);
            f.Add("speed", &WiggleItem::speed);
            f.Add("amplitude", &WiggleItem::amplitude);
            f.Add("offset", &WiggleItem::offset);
        }
    };

    // Read by the locomotive's Awake from the field itself, so the sum does not depend on whether
    // this trailer's own Awake has run yet.
    float length = 0.0f;
    platform::Ref<platform::Transform> frontWheelPair;
    // Only the size of the two pair offsets counts towards DistanceBetweenWheels: 2 and -2 give 4,
    // and so do 2 and 2.
    float frontPairOffset = 0.0f;
    platform::Ref<platform::Transform> backWheelPair;
    float backPairOffset = 0.0f;
    // Awake copies this ref for CachedTransform; assigning another cabin afterwards leaves the
    // getter on the old one.
    platform::Ref<platform::Transform> cabin;
    std::vector<WheelItem> wheels;
    float wheelRotation = 1.0f;
    WiggleItem wiggle;
    float wiggleSlotsCoef = 1.0f;
    std::vector<platform::Ref<platform::Transform>> cargoSlots;
    bool isCargoTrailer = false;

    // The strings are the names the fields are registered under, separate from the member names.
    // Keep a string as it is when renaming its member, or data written with the old name no longer
    // matches.
    static void DeclareFields(platform::Fields<Trailer>& f) {
        f.Add("length", &Trailer::length);
        f.Add("frontWheelPair", &Trailer::frontWheelPair);
        f.Add("frontPairOffset", &Trailer::frontPairOffset);
        f.Add("backWheelPair", &Trailer::backWheelPair);
        f.Add("backPairOffset", &Trailer::backPairOffset);
        f.Add("cabin", &Trailer::cabin);
        f.Add("wheels", &Trailer::wheels);
        f.Add("wheelRotation", &Trailer::wheelRotation);
        f.Add("wiggle", &Trailer::wiggle);
        f.Add("wiggleSlotsCoef", &Trailer::wiggleSlotsCoef);
        f.Add("cargoSlots", &Trailer::cargoSlots);
        f.Add("isCargoTrailer", &Trailer::isCargoTrailer);
    }

    // Not declared as a field, so it starts from 0 rather than from authored data.
    float PrevWayPosition = 0.0f;
    float DistanceBetweenWheels() const { return _wheelsDistance; }
    // Null when the trailer's object has no Inventory component; check IsHasInventory or the
    // pointer before use.
    Inventory* OwnInventory() const { return _inventory.Get(); }
    bool IsHasInventory() const { return static_cast<bool>(_inventory); }
    // The cabin: what follows the track.
    platform::Transform* CachedTransform() const { return _t.Get(); }

protected:
    // An override has to call this one first, as Locomotive does, or the wheel distance and both
    // cached refs stay unset.
    void Awake() override;

private:
    float _wheelsDistance = 0.0f;
    platform::Ref<platform::Transform> _t;
    // Looked up once in Awake, so an inventory component added to the object later is not noticed.
    platform::Ref<Inventory> _inventory;
};

// Counts its own length as a trailer does: a locomotive of 6 with two trailers of 4 gives a
// TrainLength of 14. It should not be listed among its own trailers, since its length would then
// be added twice.
class Locomotive : public Trailer {
    QUARROW_TYPE(Locomotive, Trailer)
public:
    struct HorizontalClutch {
        platform::Ref<platform::Transform> transform;
        platform::Ref<platform::Transform> targetA;
        float offset = 0.0f;
        static void DeclareFields(platform::Fields<HorizontalClutch>& f) {
            f.Add("transform", &HorizontalClutch::transform);
            f.Add("targetA", &HorizontalClutch::targetA);
            f.Add("offset", &HorizontalClutch::offset);
        }
    };
    struct RadialClutch {
        platform::Ref<platform::Transform> transform;
        float rotationSpeed = 0.0f;
        float radius = 0.0f;
        platform::Ref<platform::Transform> pivot;
        static void DeclareFields(platform::Fields<RadialClutch>& f) {
            f.Add("transform", &RadialClutch::transform);
            f.Add("rotationSpeed", &RadialClutch::rotationSpeed);
            f.Add("radius", &RadialClutch::radius);
            f.Add("pivot", &RadialClutch::pivot);
        }
    };
    // Unlike the other two clutch kinds it refers to two targets, each with its own offset, plus
    // one angle offset for the whole link.
    struct ConnectClutch {
        platform::Ref<platform::Transform> transform;
        platform::Ref<platform::Transform> targetA;
        float offsetA = 0.0f;
        platform::Ref<platform::Transform> targetB;
        float offsetB = 0.0f;
        float angleOffset = 0.0f;
        static void DeclareFields(platform::Fields<ConnectClutch>& f) {
            f.Add("transform", &ConnectClutch::transform);
            f.Add("targetA", &ConnectClutch::targetA);
            f.Add("offsetA", &ConnectClutch::offsetA);
            f.Add("targetB", &ConnectClutch::targetB);
            f.Add("offsetB", &ConnectClutch::offsetB);
            f.Add("angleOffset", &ConnectClutch::angleOffset);
        }
    };

    float wayPosition = 0.0f;
    float wayReverseOffset = 1.0f;
    // Empty entries are skipped when the length is summed, and a trailer listed twice is counted
    // twice. Changing the list after Awake leaves TrainLength as it was.
    std::vector<platform::Ref<Trailer>> trailers;
    std::vector<HorizontalClutch> horizontalClutches;
    std::vector<RadialClutch> radialClutches;
    std::vector<ConnectClutch> connectCluches;

    // Lists only what the locomotive adds; length, cabin, wheels and the rest are declared by
    // Trailer.
    static void DeclareFields(platform::Fields<Locomotive>& f) {
        f.Add("wayPosition", &Locomotive::wayPosition);
        f.Add("wayReverseOffset", &Locomotive::wayReverseOffset);
        f.Add("trailers", &Locomotive::trailers);
        f.Add("horizontalClutches", &Locomotive::horizontalClutches);
        f.Add("radialClutches", &Locomotive::radialClutches);
        f.Add("connectCluches", &Locomotive::connectCluches);
    }

    // Its own length plus every trailer's.
    float TrainLength = 0.0f;

protected:
    void Awake() override;
};

// Settings come first and are declared as fields; the running state below them is not, so it
// starts from the defaults written here. Some names in the two groups are close: accelerationTime
// and brakeTime are settings, AccelTime and BrakeTime are state.
class LocomotiveEngine : public platform::Component {
    QUARROW_TYPE(LocomotiveEngine, platform::Component)
public:
    float minSpeed = 0.0f;
    float maxSpeed = 1.0f;
    float accelerationTime = 0.5f;
    platform::AnimationCurve accelerationCurve;
    float brakeTime = 0.25f;
    platform::AnimationCurve brakeCurve;
    // The preset of the thing used as fuel; the running float Fuel differs from it only in the
    // capital letter.
    platform::Ref<ThingPreset> fuel;
    float fuelBurnRate = 0.5f;
    int minParticles = 2;
    int maxParticles = 16;
    platform::AnimationCurve particlesCurve;
    platform::Ref<platform::ParticleSystem> smokeWork;
    platform::Ref<platform::ParticleSystem> steamBurst;
    platform::Ref<platform::ParticleSystem> steamLeft;
    platform::Ref<platform::ParticleSystem> steamRight;

    static void DeclareFields(platform::Fields<LocomotiveEngine>& f) {
        f.Add("minSpeed", &LocomotiveEngine::minSpeed);
        f.Add("maxSpeed", &LocomotiveEngine::maxSpeed);
        f.Add("accelerationTime", &LocomotiveEngine::accelerationTime);
        f.Add("accelerationCurve", &LocomotiveEngine::accelerationCurve);
        f.Add("brakeTime", &LocomotiveEngine::brakeTime);
        f.Add("brakeCurve", &LocomotiveEngine::brakeCurve);
        f.Add("fuel", &LocomotiveEngine::fuel);
        f.Add("fuelBurnRate", &LocomotiveEngine::fuelBurnRate);
        f.Add("minParticles", &LocomotiveEngine::minParticles);
        f.Add("maxParticles", &LocomotiveEngine::maxParticles);
        f.Add("particlesCurve", &LocomotiveEngine::particlesCurve);
        f.Add("smokeWork", &LocomotiveEngine::smokeWork);
        f.Add("steamBurst", &LocomotiveEngine::steamBurst);
        f.Add("steamLeft", &LocomotiveEngine::steamLeft);
        f.Add("steamRight", &LocomotiveEngine::steamRight);
    }

    // Running state (nothing in this game changes it).
    bool PrevMove = false;
    bool IsAccel = false;
    bool IsExtraAccel = false;
    bool IsBrake = false;
    float AccelTime = 0.0f;
    float BrakeTime = 0.0f;
    float Velocity = 0.0f;
    float ReachedSpeed = 0.0f;
    bool IsMove = false;
    // A new engine points forward while IsMove is false and Velocity is 0, so direction is held
    // apart from motion.
    bool IsForward = true;
    bool IsReverse = false;
    float Fuel = 0.0f;
};

// Brings the locomotive, its engine and an inventory together as raw pointers that start null and
// are not deleted by the node. The inventory is a slot of its own, not read through OwnInventory.
struct LocomotiveNode : moxwork::core::MoxNode {
    Inventory* inventory = nullptr;
    Locomotive* locomotive = nullptr;
    LocomotiveEngine* engine = nullptr;
    // A pointer added to the node needs a line here too, or it is not registered as a slot.
    static void DeclareSlots(moxwork::core::NodeSlots<LocomotiveNode>& aSlots) {
        aSlots.Add(&LocomotiveNode::inventory);
        aSlots.Add(&LocomotiveNode::locomotive);
        aSlots.Add(&LocomotiveNode::engine);
    }
};

}  // namespace quarrow
