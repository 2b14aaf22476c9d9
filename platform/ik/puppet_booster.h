#pragma once
// PuppetBooster: a boost an action gives its character's puppet when it starts (authored on melee
// actions): immunity against knocks and a stronger impulse for the knocks it deals.

#include "platform/core/fields.h"

namespace platform {

class RagdollPuppet;

struct PuppetBooster {
    float immunity = 0.0f;
    float impulseMlp = 0.0f;

    void Boost(RagdollPuppet& aPuppet) const;

    static void DeclareFields(Fields<PuppetBooster>& f) {
        f.Add("immunity", &PuppetBooster::immunity);
        f.Add("impulseMlp", &PuppetBooster::impulseMlp);
    }
};

}  // namespace platform
