#pragma once
// SnakePoint: one follow point of the trail. It trails its `target` in the ground plane: while it is
// at least `distance` away it closes speed x frame time of the gap each frame (fast when far, slow when
// near); within the slack it stays put. Points compare local positions, so a trail's points and the
// hero are siblings under one unmoving parent.

#include <cmath>

#include "framework/core/mox_node.h"
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"

namespace quarrow {

class SnakePoint : public platform::Component {
    QUARROW_TYPE(SnakePoint, platform::Component)
public:
    platform::Ref<platform::Transform> target;
    float speed = 4.0f;
    float distance = 0.0f;

    static void DeclareFields(platform::Fields<SnakePoint>& f) {
        f.Add("target", &SnakePoint::target);
        f.Add("speed", &SnakePoint::speed);
        f.Add("distance", &SnakePoint::distance);
    }

    // One frame of trailing.
    void Trail(float aSeconds) {
        const platform::Transform* t = target.Get();
        if (!t) return;
        platform::Transform* self = transform();
        platform::Vector3 p = self->localPosition();
        const platform::Vector3 to = t->localPosition();
        const float dx = to.x - p.x;
        const float dz = to.z - p.z;
        if (std::sqrt(dx * dx + dz * dz) < distance) return;
        p.x += dx * speed * aSeconds;
        p.z += dz * speed * aSeconds;
        self->SetLocalPosition(p);
    }
};

struct SnakeNode : moxwork::core::MoxNode {
    SnakePoint* point = nullptr;
    static void DeclareSlots(moxwork::core::NodeSlots<SnakeNode>& aSlots) { aSlots.Add(&SnakeNode::point); }
};

}  // namespace quarrow
