#pragma once
// BoxCollider: a box of size (full extents) around center(), scaled by the object's scale.

#include "platform/physics/collider.h"

namespace platform {

class BoxCollider final : public Collider {
    QUARROW_TYPE(BoxCollider, Collider)
public:
    const Vector3& size() const { return _size; }
    void SetSize(const Vector3& aSize);

    static void DeclareFields(Fields<BoxCollider>& f) { f.Add("size", &BoxCollider::_size); }

protected:
    btCollisionShape* BuildShape(void* aStorage, const Vector3& aScale) override;
    float Volume(const Vector3& aScale) const override;
    void AppendLocalTriangles(std::vector<Vector3>& aVertices, std::vector<int>& aIndices) const override;

private:
    Vector3 _size{1.0f};
};

}  // namespace platform
