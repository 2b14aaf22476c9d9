/*
 * Keeps a moving object's recent positions in a ring buffer, from which a ribbon can be drawn.
 * LateUpdate passes the game clock to Step, which drops expired points from the old end and then
 * may append the current position. The queries read the same ring oldest first, and ages are
 * measured against the time of the last Step.
 */
#include "platform/render/trail_renderer.h"

#include <algorithm>

#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/render_registry.h"

namespace platform {

TrailRenderer::TrailRenderer() : _serial(RenderRegistry::NextSerial()) {}

TrailRenderer::~TrailRenderer() {
    RenderRegistry::Current().trailRenderers.Remove(this);
}

void TrailRenderer::Awake() {
    EnsureStore();
    _now = Time::time();
}

void TrailRenderer::OnEnable() {
    RenderRegistry::Current().trailRenderers.Add(this);
}

void TrailRenderer::OnDisable() {
    RenderRegistry::Current().trailRenderers.Remove(this);
}

void TrailRenderer::EnsureStore() {
    const int size = std::clamp(maxPoints, 2, kMaxPointsLimit);
    // Compares the clamped size, so an out-of-range maxPoints does not empty the ring on each
    // step; a real size change drops the trail.
    if (static_cast<int>(_points.size()) == size) return;
    _points.assign(static_cast<size_t>(size), Point{Vector3(0.0f), 0.0});
    _first = 0;
    _count = 0;
}

void TrailRenderer::Clear() {
    _first = 0;
    _count = 0;
}

Vector3 TrailRenderer::PointPosition(int aIndex) const {
    return At(aIndex).position;
}

float TrailRenderer::PointAge01(int aIndex) const {
    if (time <= 0.0f) return 1.0f;
    return std::clamp(static_cast<float>((_now - At(aIndex).born) / time), 0.0f, 1.0f);
}

Vector3 TrailRenderer::HeadPosition() const {
    return transform()->position();
}

void TrailRenderer::LateUpdate() {
    Step(Time::time());
}

void TrailRenderer::Step(double aNow) {
    EnsureStore();
    _now = aNow;
    // Points past their life leave from the old end.
    while (_count > 0 && _now - At(0).born >= time) {
        _first = (_first + 1) % static_cast<int>(_points.size());
        --_count;
    }
    // Expiry has already run, so a trail that stops emitting still shrinks away.
    if (!emitting) return;
    const Vector3 here = HeadPosition();
    if (_count > 0 && glm::length(here - At(_count - 1).position) < minVertexDistance) return;
    const int size = static_cast<int>(_points.size());
    if (_count == size) {
        // Full: the oldest point makes room.
        _first = (_first + 1) % size;
        --_count;
    }
    // With 4 slots, _first 3 and _count 2, the new point lands in slot (3 + 2) % 4 = 1.
    _points[static_cast<size_t>((_first + _count) % size)] = Point{here, _now};
    ++_count;
}

Aabb TrailRenderer::ComputeWorldBounds() const {
    if (_count == 0) return Aabb{};
    // Seeded with the object itself, because the ribbon reaches past the last recorded point.
    Vector3 lo = HeadPosition();
    Vector3 hi = lo;
    for (int i = 0; i < _count; ++i) {
        lo = glm::min(lo, At(i).position);
        hi = glm::max(hi, At(i).position);
    }
    const float pad = std::max(startWidth, endWidth) * 0.5f;
    return Aabb{lo - Vector3(pad), hi + Vector3(pad)};
}

}  // namespace platform
