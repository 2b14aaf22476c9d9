#pragma once
// FSMState: the behaviour of one state of a finite-state machine (FSMSystem). Each state lives on its
// own object under the machine's owner, which the machine activates while the state is current and
// deactivates otherwise. Derived states override the hooks; the base versions do nothing.

#include "framework/fsm/state_id.h"
#include "platform/core/component.h"
#include "platform/core/fields.h"

namespace platform {
class GameObject;
}

namespace moxwork::fsm {

class FSMState : public platform::Component {
    QUARROW_TYPE(FSMState, platform::Component)
public:
    // Which state this is; the machine sets it from its setup.
    StateID stateID = StateID::NullStateID;

    // Once, right after the machine made the state, with the machine's owner.
    virtual void Create(platform::GameObject* aOwner);
    // Once, when the machine goes, with the same owner.
    virtual void Destroy(platform::GameObject* aOwner);
    // When the state becomes current (its object is already active).
    virtual void Enter();
    // Every frame while the state is current.
    virtual void Execute();
    // When the state stops being current (its object is still active).
    virtual void Exit();

    static void DeclareFields(platform::Fields<FSMState>& f) { f.Add("stateID", &FSMState::stateID); }
};

}  // namespace moxwork::fsm
