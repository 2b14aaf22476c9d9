#pragma once
// BlobShadow: the soft round shadow under a character or prop: a dark radial quad lying just above the
// floor under its object, drawn after the opaque pass.
//
// The object's pivot is taken as standing on the floor, unless a floor height is given: then the
// shadow stays on that floor while the object rises, shrinking and fading with the height.
//
// Authored fields: radius, alpha, and useFloorHeight with floorHeight for the fixed floor.

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/math.h"

namespace platform {

class BlobShadow final : public Component {
    QUARROW_TYPE(BlobShadow, Component)
public:
    static constexpr float kLift = 0.02f;

    BlobShadow();
    ~BlobShadow() override;

    static void DeclareFields(Fields<BlobShadow>& f) {
        f.Add("radius", &BlobShadow::_radius);
        f.Add("alpha", &BlobShadow::_alpha);
        f.Add("useFloorHeight", &BlobShadow::_hasFloor);
        f.Add("floorHeight", &BlobShadow::_floor);
    }

    float radius() const { return _radius; }
    void SetRadius(float aRadius) { _radius = aRadius; }
    // Darkness at the centre.
    float alpha() const { return _alpha; }
    void SetAlpha(float aAlpha) { _alpha = aAlpha; }
    // The floor under a moving object (items thrown in the air); without it, the pivot's height.
    void SetFloorHeight(float aHeight);
    void ClearFloorHeight() { _hasFloor = false; }
    bool hasFloorHeight() const { return _hasFloor; }
    float floorHeight() const { return _floor; }

    // Where the shadow's centre lies, its radius and alpha after the height fade.
    Vector3 ShadowCenter() const;
    float EffectiveRadius() const;
    float EffectiveAlpha() const;

    uint64_t serial() const { return _serial; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderRegistry;
    float HeightAboveFloor() const;

    float _radius = 0.4f;
    float _alpha = 0.28f;
    float _floor = 0.0f;
    bool _hasFloor = false;
    int _renderSlot = -1;
    uint64_t _serial;
};

}  // namespace platform
