/*
 * Turns a box's full extents into a Bullet box, a volume and triangles. SetSize stores the extents
 * and reports the change; the shape is built later, at the object's scale.
 */
#include "platform/physics/box_collider.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "platform/mesh/box.h"
#include "platform/mesh/mesh.h"
#include "platform/physics/collider_shapes.h"
#include "platform/physics/physics_world.h"

namespace platform {

static_assert(sizeof(btBoxShape) <= Collider::kShapeStorageBytes && alignof(btBoxShape) <= 16);

void BoxCollider::SetSize(const Vector3& aSize) {
    // Signs are dropped before the comparison, so -2 after 2 counts as no change.
    const Vector3 size(std::fabs(aSize.x), std::fabs(aSize.y), std::fabs(aSize.z));
    if (size == _size) return;
    _size = size;
    ShapeChanged();
}

// The smallest half extent picks the margin: 0.1 gives 0.02, and from 0.2 upwards it stays at
// 0.04.
btCollisionShape* BoxCollider::BuildShape(void* aStorage, const Vector3& aScale) {
    // Bullet takes half extents: size 2 at scale 3 gives 3. The floor keeps a flat box from having
    // zero thickness.
    const Vector3 half = glm::max(_size * aScale * 0.5f, Vector3(1e-4f));
    auto* shape = new (aStorage) btBoxShape(ToBullet(half));
    // Bullet rounds boxes by their margin; thin boxes get a thinner one so that they keep their size.
    shape->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
    return shape;
}

float BoxCollider::Volume(const Vector3& aScale) const {
    const Vector3 s = _size * aScale;
    return s.x * s.y * s.z;
}

void BoxCollider::AppendLocalTriangles(std::vector<Vector3>& aVertices, std::vector<int>& aIndices) const {
    AppendMeshTriangles(mesh::MakeBox(mesh::BoxShape{_size}), Matrix4x4(1.0f), aVertices, aIndices);
}

}  // namespace platform
