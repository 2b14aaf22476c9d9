/*
 * Empty bodies rather than pure virtuals, so a derived state overrides only what it needs.
 */
#include "framework/fsm/fsm_state.h"

namespace moxwork::fsm {

void FSMState::Create(platform::GameObject* /*aOwner*/) {}
void FSMState::Destroy(platform::GameObject* /*aOwner*/) {}
void FSMState::Enter() {}
void FSMState::Execute() {}
void FSMState::Exit() {}

}  // namespace moxwork::fsm
