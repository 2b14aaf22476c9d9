/*
 * Moves a prop between its rest parent and the hand, keeping the holder's _current and the prop's
 * _holder in step. Drop releases the old prop before the new one is attached, and hooks and events
 * run after the links are updated.
 */
#include "platform/ik/prop_holder.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ik/prop.h"

namespace platform {

void PropHolder::Start() {
    // An authored prop: held from the start.
    if (Prop* authored = _current.Get(); authored && authored->holder() != this) {
        // Cleared first so that Drop does not release a prop this holder has not attached yet.
        _current = nullptr;
        SetCurrentProp(authored);
    }
}

void PropHolder::Drop() {
    Prop* prop = _current.Get();
    _current = nullptr;
    if (!prop) return;
    prop->_holder = nullptr;
    prop->transform()->SetParent(prop->_restParent.Get(), true);
    prop->_restParent = nullptr;
    prop->OnDropped();
    prop->EventDropped.Raise(*prop);
}

void PropHolder::SetCurrentProp(Prop* aProp) {
    if (aProp == _current.Get() && (!aProp || aProp->holder() == this)) return;
    Drop();
    if (aProp) {
        // Releasing it through the other holder puts it back under its rest parent, so _restParent
        // below does not record the other hand.
        if (PropHolder* other = aProp->holder()) other->SetCurrentProp(nullptr);
        Transform* attach = hand ? hand.Get() : transform();
        aProp->_restParent = aProp->transform()->parent();
        aProp->transform()->SetParent(attach, false);
        aProp->transform()->SetLocalPositionAndRotation(aProp->holdPosition,
                                                        EulerToRotation(aProp->holdRotation));
        aProp->_holder = this;
        _current = aProp;
        aProp->OnPickedUp(*this);
        aProp->EventPickedUp.Raise(*aProp);
    }
    EventPropChanged.Raise(aProp);
}

}  // namespace platform
