#pragma once
// Collider: the base of the shapes that take part in physics (box, sphere, capsule, static mesh).
//
// A collider moves with the nearest enabled Rigidbody on its object or above it; without one it is
// static. A static collider whose transform is moved anyway follows it, and from then on counts as
// kinematic (it pushes bodies and wakes them). A trigger collider takes no part in contacts; it only
// reports overlaps (see trigger_listener.h).
//
// Everything may change while playing: the enabled switch, the trigger flag, the shape's dimensions, the
// material. Changes take effect at the next physics step or query. A collider leaves the physics world
// the moment it is disabled, deactivated or destroyed, with exit reports for what it touched.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/physics/physics_material.h"

class btCollisionShape;

namespace platform {

class Rigidbody;
class PhysicsWorld;

class Collider : public Component {
    QUARROW_TYPE(Collider, Component)
public:
    Collider() = default;
    ~Collider() override;

    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool aTrigger);

    // The shared material, or null for the default values.
    PhysicsMaterial* material() const { return _material.Get(); }
    void SetMaterial(PhysicsMaterial* aMaterial) { _material = aMaterial; }
    // The material in use: the assigned one, or the default.
    const PhysicsMaterial& EffectiveMaterial() const;

    // The shape's centre in the object's local space.
    const Vector3& center() const { return _center; }
    void SetCenter(const Vector3& aCenter);

    // The enabled body this collider moves with, or null.
    Rigidbody* attachedRigidbody() const;

    // The shape's surface as world-space triangles, wound so that cross(b - a, c - a) points out of the
    // shape (navigation-mesh input, debug drawing). Appends; aIndices index into aVertices.
    void AppendWorldTriangles(std::vector<Vector3>& aVertices, std::vector<int>& aIndices) const;

    static void DeclareFields(Fields<Collider>& f) {
        f.Add("isTrigger", &Collider::_isTrigger);
        f.Add("material", &Collider::_material);
        f.Add("center", &Collider::_center);
    }

    // Room for one primitive shape inside the physics world's own record (no allocation per rebuild).
    static constexpr size_t kShapeStorageBytes = 192;

protected:
    friend class PhysicsWorld;

    void OnEnable() override;
    void OnDisable() override;
    void OnFreeing() override;

    // Subclasses call this whenever their dimensions change.
    void ShapeChanged();

    // Builds the physics shape for the object's world scale aScale, centred on the shape's own centre
    // (the world adds center()). A primitive constructs itself in aStorage (kShapeStorageBytes, 16-byte
    // aligned) and returns that address; a shape too large for it returns one the collider owns.
    virtual btCollisionShape* BuildShape(void* aStorage, const Vector3& aScale) = 0;
    // Convex primitives can be part of a moving body; triangle meshes stay static.
    virtual bool IsConvex() const { return true; }
    // The shape's volume at that scale, for the body's centre of mass.
    virtual float Volume(const Vector3& aScale) const = 0;
    // The shape's surface in its local space (before center() and the transform), as AppendWorldTriangles.
    virtual void AppendLocalTriangles(std::vector<Vector3>& aVertices, std::vector<int>& aIndices) const = 0;

private:
    bool _isTrigger = false;
    Ref<PhysicsMaterial> _material;
    Vector3 _center{0.0f};
    // The physics world's record of this collider (-1: none yet).
    int _slot = -1;
};

}  // namespace platform
