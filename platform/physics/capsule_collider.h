#pragma once
// CapsuleCollider: a capsule around center() along one local axis. height is the overall length, caps
// included (raised to 2 × radius when shorter, which makes a sphere). The axis's scale scales the
// height, the larger of the other two the radius.
//
// Height, radius and centre may change every step (a crouching character) without any allocation.

#include "platform/physics/collider.h"

namespace platform {

enum class CapsuleDirection : int { X = 0, Y = 1, Z = 2 };

}  // namespace platform

QUARROW_ENUM_NAMES(platform::CapsuleDirection, {platform::CapsuleDirection::X, "X"},
                   {platform::CapsuleDirection::Y, "Y"}, {platform::CapsuleDirection::Z, "Z"})

namespace platform {

class CapsuleCollider final : public Collider {
    QUARROW_TYPE(CapsuleCollider, Collider)
public:
    float radius() const { return _radius; }
    void SetRadius(float aRadius);
    float height() const { return _height; }
    void SetHeight(float aHeight);
    CapsuleDirection direction() const { return _direction; }
    void SetDirection(CapsuleDirection aDirection);

    static void DeclareFields(Fields<CapsuleCollider>& f) {
        f.Add("radius", &CapsuleCollider::_radius);
        f.Add("height", &CapsuleCollider::_height);
        f.Add("direction", &CapsuleCollider::_direction);
    }

protected:
    btCollisionShape* BuildShape(void* aStorage, const Vector3& aScale) override;
    float Volume(const Vector3& aScale) const override;
    void AppendLocalTriangles(std::vector<Vector3>& aVertices, std::vector<int>& aIndices) const override;

private:
    // Radius and overall height at that scale.
    void ScaledSize(const Vector3& aScale, float& aRadius, float& aHeight) const;

    float _radius = 0.5f;
    float _height = 2.0f;
    CapsuleDirection _direction = CapsuleDirection::Y;
};

}  // namespace platform
