/*
 * Supplies the shared fallback material and merges two colliders' coefficients into the one value
 * a contact uses.
 */
#include "platform/physics/physics_material.h"

#include <algorithm>

namespace platform {

const PhysicsMaterial& PhysicsMaterial::Default() {
    static const PhysicsMaterial* material = new PhysicsMaterial();
    return *material;
}

float PhysicsMaterial::Combine(float aA, PhysicsMaterialCombine aModeA, float aB,
                               PhysicsMaterialCombine aModeB) {
    // Comparing the enumerators ranks them: Average (0) against Maximum (3) picks Maximum, so 0.2
    // and 0.6 combine to 0.6, not 0.4.
    switch (std::max(aModeA, aModeB)) {
        case PhysicsMaterialCombine::Average:
            return (aA + aB) * 0.5f;
        case PhysicsMaterialCombine::Minimum:
            return std::min(aA, aB);
        case PhysicsMaterialCombine::Multiply:
            return aA * aB;
        case PhysicsMaterialCombine::Maximum:
            return std::max(aA, aB);
    }
    return (aA + aB) * 0.5f;
}

}  // namespace platform
