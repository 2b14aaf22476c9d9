#pragma once
// NavMeshArea: the part of a level that agents walk in. A level that places one gets its navigation
// mesh over that box only (in x and z; heights are not limited), instead of over every walkable surface:
// the grass around a prison costs build time and no one paths there. The box is centre and size in the
// object's space, scaled with it and kept axis-aligned (rotation is ignored). The first enabled one
// found counts.

#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/math.h"

namespace platform {

class NavMeshArea final : public Component {
    QUARROW_TYPE(NavMeshArea, Component)
public:
    Vector3 center{0.0f};
    Vector3 size{10.0f, 10.0f, 10.0f};

    // The box in world space.
    void WorldBox(Vector3& aMin, Vector3& aMax) const;

    static void DeclareFields(Fields<NavMeshArea>& f) {
        f.Add("center", &NavMeshArea::center);
        f.Add("size", &NavMeshArea::size);
    }
};

}  // namespace platform
