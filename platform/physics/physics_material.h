#pragma once
// PhysicsMaterial: how two touching colliders rub and bounce.
//
// A material is a data asset ("Data/Physics/ground") that colliders share, or an object made in code
// (the character makes its zero-friction and high-friction materials at start and swaps them every
// step). Colliders hold it as a Ref, so a material freed while still assigned simply reads as the
// default. Values may change at any time: every physics step reads them afresh.
//
// Two materials combine per contact. When their combine modes differ the higher-ranked mode decides:
// Average < Minimum < Multiply < Maximum. Static friction holds a contact that is (nearly) at rest,
// dynamic friction slows one that slides.

#include "platform/assets/data_asset.h"
#include "platform/core/enum_names.h"
#include "platform/core/fields.h"

namespace platform {

enum class PhysicsMaterialCombine : int { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

}  // namespace platform

QUARROW_ENUM_NAMES(platform::PhysicsMaterialCombine, {platform::PhysicsMaterialCombine::Average, "Average"},
                   {platform::PhysicsMaterialCombine::Minimum, "Minimum"},
                   {platform::PhysicsMaterialCombine::Multiply, "Multiply"},
                   {platform::PhysicsMaterialCombine::Maximum, "Maximum"})

namespace platform {

class PhysicsMaterial final : public DataAsset {
    QUARROW_TYPE(PhysicsMaterial, DataAsset)
public:
    PhysicsMaterial() = default;
    PhysicsMaterial(float aDynamicFriction, float aStaticFriction, float aBounciness,
                    PhysicsMaterialCombine aFrictionCombine = PhysicsMaterialCombine::Average,
                    PhysicsMaterialCombine aBounceCombine = PhysicsMaterialCombine::Average)
        : dynamicFriction(aDynamicFriction),
          staticFriction(aStaticFriction),
          bounciness(aBounciness),
          frictionCombine(aFrictionCombine),
          bounceCombine(aBounceCombine) {}

    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    // 0: no bounce, 1: bounces back at the speed it came.
    float bounciness = 0.0f;
    PhysicsMaterialCombine frictionCombine = PhysicsMaterialCombine::Average;
    PhysicsMaterialCombine bounceCombine = PhysicsMaterialCombine::Average;

    // The values of a collider that has no material.
    static const PhysicsMaterial& Default();

    // One coefficient from the two sides' values and modes.
    static float Combine(float aA, PhysicsMaterialCombine aModeA, float aB, PhysicsMaterialCombine aModeB);

    static void DeclareFields(Fields<PhysicsMaterial>& f) {
        f.Add("dynamicFriction", &PhysicsMaterial::dynamicFriction);
        f.Add("staticFriction", &PhysicsMaterial::staticFriction);
        f.Add("bounciness", &PhysicsMaterial::bounciness);
        f.Add("frictionCombine", &PhysicsMaterial::frictionCombine);
        f.Add("bounceCombine", &PhysicsMaterial::bounceCombine);
    }
};

}  // namespace platform
