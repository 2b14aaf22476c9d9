#pragma once
// TrailRenderer: a fading ribbon behind a moving object (flying loot, thrown pick-ups).
//
// While emitting, the object's position is recorded whenever it has moved minVertexDistance since the
// last recorded point; each point lives `time` seconds. The ribbon runs from the oldest point through
// the newer ones to the object itself, `startWidth` wide and `startColor` at the object, narrowing to
// `endWidth` and fading to `endColor` at its oldest end. The renderer draws it with the other effects
// (blended, back to front) as one camera-facing strip of quads, one per segment.
//
// The points live in a ring of maxPoints, made once: recording allocates nothing. Clear() drops them
// (a pooled object clears its trail when it comes out again, so it does not streak from where it was).

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/math.h"
#include "platform/render/aabb.h"
#include "platform/render/material.h"

namespace platform {

class TrailRenderer final : public Component {
    QUARROW_TYPE(TrailRenderer, Component)
public:
    static constexpr int kMaxPointsLimit = 256;

    TrailRenderer();
    ~TrailRenderer() override;

    // Seconds a point stays.
    float time = 0.35f;
    float minVertexDistance = 0.05f;
    float startWidth = 0.12f;
    float endWidth = 0.0f;
    Color startColor = Color::White();
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    bool emitting = true;
    BlendMode blend = BlendMode::Transparent;
    int maxPoints = 32;
    int sortingOrder = 0;

    static void DeclareFields(Fields<TrailRenderer>& f) {
        f.Add("time", &TrailRenderer::time);
        f.Add("minVertexDistance", &TrailRenderer::minVertexDistance);
        f.Add("startWidth", &TrailRenderer::startWidth);
        f.Add("endWidth", &TrailRenderer::endWidth);
        f.Add("startColor", &TrailRenderer::startColor);
        f.Add("endColor", &TrailRenderer::endColor);
        f.Add("emitting", &TrailRenderer::emitting);
        f.Add("blend", &TrailRenderer::blend);
        f.Add("maxPoints", &TrailRenderer::maxPoints);
        f.Add("sortingOrder", &TrailRenderer::sortingOrder);
    }

    // Drops every recorded point.
    void Clear();
    // Recorded points, oldest first; the ribbon's last point is the object itself (HeadPosition).
    int pointCount() const { return _count; }
    Vector3 PointPosition(int aIndex) const;
    // 0 for a point just recorded, 1 for one at the end of its life.
    float PointAge01(int aIndex) const;
    Vector3 HeadPosition() const;
    // The box around the ribbon (its width included); all zero without points.
    Aabb ComputeWorldBounds() const;
    // Records and ages points for aNow (the game clock), as each frame's LateUpdate does.
    void Step(double aNow);

    uint64_t serial() const { return _serial; }

    void LateUpdate() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderRegistry;
    struct Point {
        Vector3 position;
        double born;
    };
    void EnsureStore();
    const Point& At(int aIndex) const {
        return _points[static_cast<size_t>((_first + aIndex) % static_cast<int>(_points.size()))];
    }

    std::vector<Point> _points;
    int _first = 0;
    int _count = 0;
    double _now = 0.0;
    int _renderSlot = -1;
    uint64_t _serial;
};

}  // namespace platform
