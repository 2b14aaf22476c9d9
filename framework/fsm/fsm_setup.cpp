/*
 * Both lookups scan the authored states in order and stop at the first match; an empty list gives
 * null or false.
 */
#include "framework/fsm/fsm_setup.h"

namespace moxwork::fsm {

const StateData* FSMSetup::DefaultState() const {
    for (const StateData& entry : states) {
        if (entry.isDefault) return &entry;
    }
    return nullptr;
}

bool FSMSetup::Lists(StateID aId) const {
    for (const StateData& entry : states) {
        if (entry.state == aId) return true;
    }
    return false;
}

}  // namespace moxwork::fsm
