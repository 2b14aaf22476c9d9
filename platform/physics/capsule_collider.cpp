/*
 * Describes a capsule by radius, overall height and axis, and produces its Bullet shape, its
 * volume and its triangles. The setters report a change only when the stored value differs.
 * BuildShape and Volume both take their dimensions from ScaledSize, so the simulated shape and its
 * volume agree. The triangles are left unscaled, because AppendWorldTriangles applies the object's
 * transform to them afterwards.
 */
#include "platform/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "platform/mesh/capsule.h"
#include "platform/mesh/mesh.h"
#include "platform/physics/collider_shapes.h"
#include "platform/physics/physics_world.h"

namespace platform {

static_assert(sizeof(btCapsuleShapeX) <= Collider::kShapeStorageBytes && alignof(btCapsuleShapeX) <= 16);
// The check above names only the X variant; equal sizes extend its storage limit to the other two.
static_assert(sizeof(btCapsuleShape) == sizeof(btCapsuleShapeX) &&
              sizeof(btCapsuleShape) == sizeof(btCapsuleShapeZ));

void CapsuleCollider::SetRadius(float aRadius) {
    const float radius = std::fabs(aRadius);
    if (radius == _radius) return;
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float aHeight) {
    const float height = std::fabs(aHeight);
    if (height == _height) return;
    _height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleDirection aDirection) {
    if (aDirection == _direction) return;
    _direction = aDirection;
    ShapeChanged();
}

// Along Y, radius 0.5 and height 2 at scale (1, 3, 2) give radius 1 and height 6.
void CapsuleCollider::ScaledSize(const Vector3& aScale, float& aRadius, float& aHeight) const {
    float along, across;
    switch (_direction) {
        case CapsuleDirection::X:
            along = aScale.x;
            across = std::max(aScale.y, aScale.z);
            break;
        case CapsuleDirection::Z:
            along = aScale.z;
            across = std::max(aScale.x, aScale.y);
            break;
        case CapsuleDirection::Y:
        default:
            along = aScale.y;
            across = std::max(aScale.x, aScale.z);
            break;
    }
    aRadius = std::max(_radius * across, 1e-4f);
    // Uses the final radius, so the distance between the cap centres cannot go negative: radius
    // 0.5 with height 0.4 gives height 1, a sphere.
    aHeight = std::max(_height * along, 2.0f * aRadius);
}

btCollisionShape* CapsuleCollider::BuildShape(void* aStorage, const Vector3& aScale) {
    float radius, height;
    ScaledSize(aScale, radius, height);
    // Bullet's height is between the two cap centres.
    const float between = height - 2.0f * radius;
    switch (_direction) {
        case CapsuleDirection::X:
            return new (aStorage) btCapsuleShapeX(radius, between);
        case CapsuleDirection::Z:
            return new (aStorage) btCapsuleShapeZ(radius, between);
        case CapsuleDirection::Y:
        default:
            return new (aStorage) btCapsuleShape(radius, between);
    }
}

float CapsuleCollider::Volume(const Vector3& aScale) const {
    float radius, height;
    ScaledSize(aScale, radius, height);
    // A cylinder between the cap centres plus the two caps as one sphere: radius 1 and height 6
    // give about 12.57 + 4.19 = 16.76.
    return 3.14159265f * radius * radius * (height - 2.0f * radius) + 4.18879f * radius * radius * radius;
}

void CapsuleCollider::AppendLocalTriangles(std::vector<Vector3>& aVertices,
                                           std::vector<int>& aIndices) const {
    mesh::CapsuleShape shape;
    shape.radius = _radius;
    shape.length = std::max(_height, 2.0f * _radius);
    // The mesh hangs from its top along -Y; centre it, then turn it onto the capsule's axis.
    Matrix4x4 placement = glm::translate(Matrix4x4(1.0f), Vector3(0.0f, 0.5f * shape.length, 0.0f));
    if (_direction == CapsuleDirection::X) {
        // Multiplied from the left, so the turn comes after the centring. A rotation, unlike
        // swapped coordinates, also keeps the triangles' winding.
        placement = glm::mat4_cast(AngleAxis(-90.0f, axes::kForward)) * placement;
    } else if (_direction == CapsuleDirection::Z) {
        placement = glm::mat4_cast(AngleAxis(90.0f, axes::kRight)) * placement;
    }
    AppendMeshTriangles(mesh::MakeCapsule(shape), placement, aVertices, aIndices);
}

}  // namespace platform
