#pragma once
// An IK effector: a point a limb's end reaches for, and how far (positionWeight: 0 leaves the
// animated pose alone, 1 puts the end on the point). The point is the target's position when a target
// is set, else a position given in code.

#include "platform/core/fields.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"

namespace platform {

struct IKEffector {
    Ref<Transform> target;
    float positionWeight = 0.0f;

    // A world position to reach while no target is set.
    void SetPosition(const Vector3& aPosition) {
        _position = aPosition;
        _hasPosition = true;
    }
    void ClearPosition() { _hasPosition = false; }
    // Where the effector reaches for; false when it has neither target nor position.
    bool Goal(Vector3& aOut) const {
        if (const Transform* t = target.Get()) {
            aOut = t->position();
            return true;
        }
        aOut = _position;
        return _hasPosition;
    }

    static void DeclareFields(Fields<IKEffector>& f) {
        f.Add("target", &IKEffector::target);
        f.Add("positionWeight", &IKEffector::positionWeight);
    }

private:
    Vector3 _position{0.0f};
    bool _hasPosition = false;
};

}  // namespace platform
