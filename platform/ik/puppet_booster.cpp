/*
 * Hands both authored values to the puppet, which keeps the larger.
 */
#include "platform/ik/puppet_booster.h"

#include "platform/ik/ragdoll_puppet.h"

namespace platform {

void PuppetBooster::Boost(RagdollPuppet& aPuppet) const {
    aPuppet.Boost(immunity, impulseMlp);
}

}  // namespace platform
