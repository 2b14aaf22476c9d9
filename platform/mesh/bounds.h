#pragma once
// Bounds of a mesh: an axis-aligned box and a sphere that both contain every vertex.

#include <span>

#include "platform/core/math.h"

namespace platform::mesh {

struct Bounds {
    Vector3 min{0.0f};
    Vector3 max{0.0f};
    // The sphere is centred on the box (cheap and deterministic, at most a few percent larger than the
    // tightest sphere for the shapes built here).
    Vector3 center{0.0f};
    float radius = 0.0f;

    Vector3 Size() const { return max - min; }
    bool Contains(const Vector3& aPoint, float aTolerance = 1e-5f) const;
    bool operator==(const Bounds&) const = default;

    // All zero for no points.
    static Bounds Of(std::span<const Vector3> aPoints);
};

}  // namespace platform::mesh
