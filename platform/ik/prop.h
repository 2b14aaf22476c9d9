#pragma once
// Prop: something a character can hold (a weapon, a tool): its type, mass and pin weight (how firmly
// the hand holds it), where it sits in the hand, and whether it is held. PropHolder picks it up and
// drops it; classes deriving from Prop react in OnPickedUp and OnDropped.

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/fields.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace platform {

class PropHolder;
class Transform;

class Prop : public Component {
    QUARROW_TYPE(Prop, Component)
public:
    int propType = 0;
    float mass = 1.0f;
    float pinWeight = 1.0f;
    // Placement under the holding hand: position, and rotation as Euler degrees.
    Vector3 holdPosition{0.0f};
    Vector3 holdRotation{0.0f};

    bool isPickedUp() const { return static_cast<bool>(_holder); }
    PropHolder* holder() const { return _holder.Get(); }

    Event<Prop&> EventPickedUp;
    Event<Prop&> EventDropped;

    static void DeclareFields(Fields<Prop>& f) {
        f.Add("propType", &Prop::propType);
        f.Add("mass", &Prop::mass);
        f.Add("pinWeight", &Prop::pinWeight);
        f.Add("holdPosition", &Prop::holdPosition);
        f.Add("holdRotation", &Prop::holdRotation);
    }

protected:
    // After the prop has been put in the hand / taken out of it.
    virtual void OnPickedUp(PropHolder& /*aHolder*/) {}
    virtual void OnDropped() {}

private:
    friend class PropHolder;
    Ref<PropHolder> _holder;
    // Where it was before it was picked up; it goes back there when dropped.
    Ref<Transform> _restParent;
};

}  // namespace platform
