#pragma once
// SphereCollider: a sphere around center(); the object's largest scale axis scales the radius.

#include "platform/physics/collider.h"

namespace platform {

class SphereCollider final : public Collider {
    QUARROW_TYPE(SphereCollider, Collider)
public:
    float radius() const { return _radius; }
    void SetRadius(float aRadius);

    static void DeclareFields(Fields<SphereCollider>& f) { f.Add("radius", &SphereCollider::_radius); }

protected:
    btCollisionShape* BuildShape(void* aStorage, const Vector3& aScale) override;
    float Volume(const Vector3& aScale) const override;
    void AppendLocalTriangles(std::vector<Vector3>& aVertices, std::vector<int>& aIndices) const override;

private:
    float _radius = 0.5f;
};

}  // namespace platform
