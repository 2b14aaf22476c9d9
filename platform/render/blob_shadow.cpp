/*
 * Keeps the shadow listed in the render registry while it is enabled, and works out its place,
 * size and darkness from the height above the floor.
 */
#include "platform/render/blob_shadow.h"

#include <algorithm>

#include "platform/core/transform.h"
#include "platform/render/render_registry.h"

namespace platform {

BlobShadow::BlobShadow() : _serial(RenderRegistry::NextSerial()) {}

BlobShadow::~BlobShadow() {
    RenderRegistry::Current().blobShadows.Remove(this);
}

void BlobShadow::OnEnable() {
    RenderRegistry::Current().blobShadows.Add(this);
}

void BlobShadow::OnDisable() {
    RenderRegistry::Current().blobShadows.Remove(this);
}

void BlobShadow::SetFloorHeight(float aHeight) {
    _floor = aHeight;
    _hasFloor = true;
}

float BlobShadow::HeightAboveFloor() const {
    if (!_hasFloor || !transform()) return 0.0f;
    // Clamped at 0 so that an object below its floor does not enlarge or darken the shadow.
    return std::max(0.0f, transform()->position().y - _floor);
}

Vector3 BlobShadow::ShadowCenter() const {
    const Vector3 p = transform() ? transform()->position() : Vector3(0.0f);
    return {p.x, (_hasFloor ? _floor : p.y) + kLift, p.z};
}

float BlobShadow::EffectiveRadius() const {
    // At height 2 the default 0.4 becomes 0.4 / 1.5 = 0.267; alpha fades faster, 0.28 / 2.2 =
    // 0.127.
    return _radius / (1.0f + 0.25f * HeightAboveFloor());
}

float BlobShadow::EffectiveAlpha() const {
    return _alpha / (1.0f + 0.6f * HeightAboveFloor());
}

}  // namespace platform
