#pragma once
// PropHolder: the hand of a character that holds at most one Prop. Setting the current prop drops the
// one held (back under its former parent, where it is now in the world) and picks the new one up: it
// is parented under the hand at its hold placement. A prop held by another holder is taken from it.
// An authored currentProp is picked up when the holder starts.

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/ik/prop.h"

namespace platform {

class PropHolder final : public Component {
    QUARROW_TYPE(PropHolder, Component)
public:
    // Where props attach; this object when empty.
    Ref<Transform> hand;

    Prop* currentProp() const { return _current.Get(); }
    // Null drops what is held.
    void SetCurrentProp(Prop* aProp);
    bool HasProp() const { return static_cast<bool>(_current); }

    // Raised after the current prop changed, with the new one (or null).
    Event<Prop*> EventPropChanged;

    void Start() override;

    static void DeclareFields(Fields<PropHolder>& f) {
        f.Add("hand", &PropHolder::hand);
        f.Add("currentProp", &PropHolder::_current);
    }

private:
    void Drop();
    Ref<Prop> _current;
};

}  // namespace platform
