/*
 * Two test variants whose only effect is a log line naming the variant.
 */
#include "game/services/decision.h"

#include "framework/utils/a.h"

namespace quarrow {

void DecisionA::Execute() {
    moxwork::utils::A::Log("Test decision A.");
}

void DecisionB::Execute() {
    moxwork::utils::A::Log("Test decision B.");
}

}  // namespace quarrow
