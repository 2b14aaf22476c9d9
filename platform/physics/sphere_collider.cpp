/*
 * Supplies a sphere as a Bullet shape, a volume and triangles; the first two use the radius scaled
 * by the largest axis, the triangles the unscaled one.
 */
#include "platform/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "platform/mesh/mesh.h"
#include "platform/mesh/uv_sphere.h"
#include "platform/physics/collider_shapes.h"
#include "platform/physics/physics_world.h"

namespace platform {

static_assert(sizeof(btSphereShape) <= Collider::kShapeStorageBytes && alignof(btSphereShape) <= 16);

void SphereCollider::SetRadius(float aRadius) {
    const float radius = std::fabs(aRadius);
    if (radius == _radius) return;
    _radius = radius;
    ShapeChanged();
}

btCollisionShape* SphereCollider::BuildShape(void* aStorage, const Vector3& aScale) {
    const float scale = std::max({aScale.x, aScale.y, aScale.z});
    // Constructed in the caller's storage, which the static_assert above proves big enough. Radius
    // 0.5 at scale (1, 3, 2) gives 1.5.
    return new (aStorage) btSphereShape(std::max(_radius * scale, 1e-4f));
}

float SphereCollider::Volume(const Vector3& aScale) const {
    const float r = _radius * std::max({aScale.x, aScale.y, aScale.z});
    // 4.18879 is 4π/3, so a scaled radius of 1.5 gives about 14.14. There is no floor as in
    // BuildShape: radius 0 has volume 0.
    return 4.18879f * r * r * r;
}

void SphereCollider::AppendLocalTriangles(std::vector<Vector3>& aVertices, std::vector<int>& aIndices) const {
    mesh::SphereShape shape;
    shape.radius = _radius;
    AppendMeshTriangles(mesh::MakeSphere(shape), Matrix4x4(1.0f), aVertices, aIndices);
}

}  // namespace platform
