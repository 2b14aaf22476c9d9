/*
 * Converts the area's local box into world-space corners.
 */
#include "platform/navigation/nav_mesh_area.h"

#include "platform/core/transform.h"

namespace platform {

void NavMeshArea::WorldBox(Vector3& aMin, Vector3& aMax) const {
    const Transform& t = *transform();
    const Vector3 scale = glm::abs(t.lossyScale());
    const Vector3 middle = t.TransformPoint(center);
    // Negative sizes or scales still give aMin <= aMax: size -10 at scale 2 gives half 10.
    const Vector3 half = glm::abs(size) * scale * 0.5f;
    aMin = middle - half;
    aMax = middle + half;
}

}  // namespace platform
