#pragma once
// FSMSystem: a component that runs one of several states (FSMState) at a time.
//
// When its object is created it copies every state template of its setup (FSMSetup) under the object,
// names each copy like its template, keeps all of them inactive but the default one, and from then on
// calls the current state's Execute every frame. PerformState changes the state; it honours the setup's
// transitions unless forced:
//
//   machine->PerformState(StateID::ArriveToPrison, false);  // only if Idle -> ArriveToPrison is allowed
//   machine->PerformState(StateID::Idle, true);             // always
//
// A derived machine extends the creation step (Awake) and the per-frame step (Update), calling these.
// The state objects are the owner's children: they live as long as the owner and go with it, and each
// state made from the setup hears Destroy when the machine goes.

#include <cstdint>
#include <vector>

#include "framework/fsm/fsm_setup.h"
#include "framework/fsm/fsm_state.h"
#include "framework/fsm/state_id.h"
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace moxwork::fsm {

class FSMSystem : public platform::Component {
    QUARROW_TYPE(FSMSystem, platform::Component)
public:
    // An allowed transition, as indices into the state ID registry.
    struct Pair {
        int32_t from = 0;
        int32_t to = 0;
    };

    platform::Ref<FSMSetup> finiteStateMachineSetup;

    // The running state (null while none is) and its ID.
    FSMState* CurrentState() const { return _currentState.Get(); }
    StateID CurrentStateId() const { return _currentStateID; }

    // Lists the state, unless a state with the same ID is listed already (warned). A default state
    // becomes current at once: its object is activated and it enters (a state running before leaves
    // first).
    void AddState(FSMState* aState, bool aIsDefault);
    // Unlists the first state with the same ID and every transition from or to that ID (warned when
    // there is none). The state object stays where it is.
    void RemoveState(FSMState* aState);
    // Whether a state with the same ID is listed.
    bool Contains(const FSMState* aState) const;

    void AddTransition(StateID aFromStateID, StateID aToStateID);
    void RemoveTransition(StateID aFromStateID, StateID aToStateID);

    // Leaves the current state and enters the listed state aStateID. Unless aForce, only along an
    // allowed transition from the current ID; otherwise nothing happens. When aStateID is not listed,
    // the current state is left and entered again. With no state current (a setup without a default),
    // the listed state is entered if the transition from NullStateID is allowed or forced; otherwise
    // the machine reports it and stays idle.
    void PerformState(StateID aStateID, bool aForce);

    // Whether the setup has an entry for that state.
    bool IsExistsInSetup(StateID aState) const;

    // Forgets the current state, the states, the ID registry and the transitions (the state objects
    // stay).
    void Clear();

    // The states in the order they were listed, and the transitions as registry indices.
    int StateCount() const { return static_cast<int>(_states.size()); }
    FSMState* StateAt(int aIndex) const;
    const std::vector<Pair>& Transitions() const { return _transitions; }

    // The position of the ID in the registry, registering it when new: every lookup registers.
    int GetStateIndex(StateID aId);
    // The position of the transition, or -1.
    int GetTransitionIndex(StateID aFrom, StateID aTo);

    // The creation step: builds the states from the setup.
    void Awake() override;
    // The per-frame step: runs the current state.
    void Update() override;
    void OnDestroy() override;

    static void DeclareFields(platform::Fields<FSMSystem>& f) {
        f.Add("finiteStateMachineSetup", &FSMSystem::finiteStateMachineSetup);
    }

private:
    FSMState* FindState(StateID aId) const;
    void Leave(FSMState& aState);
    void Begin(FSMState& aState);

    std::vector<platform::Ref<FSMState>> _states;
    StateID _currentStateID = StateID::NullStateID;
    platform::Ref<FSMState> _currentState;
    std::vector<StateID> _stateIDs;
    std::vector<Pair> _transitions;
    // The states this machine made from its setup, which hear Destroy when it goes.
    std::vector<platform::Ref<FSMState>> _created;
};

}  // namespace moxwork::fsm
