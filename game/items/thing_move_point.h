#pragma once
// ThingMovePoint: where flying units leave from and land on the object that carries it (a workbench's
// stock, a table top). Without one, flights use the object's own position.

#include "platform/core/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace quarrow {

class ThingMovePoint : public platform::Component {
    QUARROW_TYPE(ThingMovePoint, platform::Component)
public:
    platform::Ref<platform::Transform> target;

    static void DeclareFields(platform::Fields<ThingMovePoint>& f) {
        f.Add("target", &ThingMovePoint::target);
    }

    // The transform flights use for aObject: its move point's target, else its own transform.
    static platform::Transform* PointOf(platform::GameObject* aObject) {
        if (!aObject) return nullptr;
        if (auto* p = aObject->GetComponent<ThingMovePoint>(); p && p->target) return p->target.Get();
        return aObject->transform();
    }
};

}  // namespace quarrow
