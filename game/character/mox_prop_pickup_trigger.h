#pragma once
// MoxPropPickupTrigger: a trigger beside a prop lying in the world. A character of characterLayers
// that walks into it, in control of its body and with an empty hand, picks the prop up.

#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/layer_mask.h"
#include "platform/core/ref.h"
#include "platform/ik/prop.h"
#include "platform/physics/trigger_listener.h"

namespace quarrow {

class MoxPropPickupTrigger : public platform::Component, public platform::ITriggerListener {
    QUARROW_TYPE(MoxPropPickupTrigger, platform::Component)
public:
    platform::Ref<platform::Prop> prop;
    platform::LayerMask characterLayers = platform::LayerMask::Everything();

    static void DeclareFields(platform::Fields<MoxPropPickupTrigger>& f) {
        f.Add("prop", &MoxPropPickupTrigger::prop);
        f.Add("characterLayers", &MoxPropPickupTrigger::characterLayers);
    }

    void OnTriggerEnter(platform::Collider& aOther) override;
};

}  // namespace quarrow
