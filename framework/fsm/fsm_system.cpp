/*
 * Builds the state objects from the setup and moves a single current state among them. Awake fills
 * the state list through AddState and then loads the transitions; PerformState checks a
 * transition, then switches through Leave and Begin, and Update drives whichever state is current.
 * States are matched by ID, not by object. Transitions hold positions in _stateIDs, so those
 * positions must not shift while any transition is stored.
 */
#include "framework/fsm/fsm_system.h"

#include <string>

#include "framework/utils/a.h"
#include "framework/utils/format.h"
#include "platform/assets/instantiate.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace moxwork::fsm {

using utils::A;
using utils::Format;

namespace {
constexpr std::string_view kSender = "[FSMSystem]";
}  // namespace

void FSMSystem::Awake() {
    _states.clear();
    _stateIDs.clear();
    _transitions.clear();
    _created.clear();

    const FSMSetup* setup = finiteStateMachineSetup.Get();
    if (!setup) {
        A::Warning("Setup not associated with `" + gameObject()->name() + "` game object.", kSender, this);
        return;
    }

    const StateData* defaultEntry = setup->DefaultState();
    // The default is matched by ID, so if two entries share the default's ID, the first one
    // successfully created becomes current.
    const StateID defaultId = defaultEntry ? defaultEntry->state : StateID::NullStateID;

    for (const StateData& entry : setup->states) {
        if (!entry.stateTemplate) {
            A::Assert(true,
                      Format("Setup `{0}` has no template for state `{1}`; the state is left out.",
                             setup->name(), platform::EnumNameOrNumber(entry.state)),
                      kSender, this);
            continue;
        }
        platform::GameObject* copy =
            platform::Instantiate(entry.stateTemplate, transform(), entry.stateTemplate.name());
        if (!copy) {
            A::Assert(
                true,
                Format("The template `{0}` of state `{1}` in setup `{2}` could not be copied; the "
                       "state is left out.",
                       entry.stateTemplate.name(), platform::EnumNameOrNumber(entry.state), setup->name()),
                kSender, this);
            continue;
        }
        FSMState* state = copy->GetComponent<FSMState>();
        if (!state) {
            // A copy that performs nothing would only linger under the owner.
            A::Assert(true, "State object `" + copy->name() + "` has no FSMState component; it is removed.",
                      kSender, this);
            platform::Destroy(copy);
            continue;
        }
        // The ID is set before Create so that the hook can already read it.
        state->stateID = entry.state;
        state->Create(gameObject());
        // Must come before AddState, which activates the default state; deactivating afterwards
        // would switch off the state that has just entered.
        copy->SetActive(false);
        // A default state enters right here, before later entries are copied and before the
        // transitions are loaded, so its Enter cannot count on either.
        AddState(state, state->stateID == defaultId);
        // AddState returns nothing, so the end of the list shows whether this state was accepted.
        if (_states.empty() || _states.back() != platform::Ref<FSMState>(state)) {
            // Refused as a second state of the same ID: it will never run, so it does not stay.
            state->Destroy(gameObject());
            platform::Destroy(copy);
            continue;
        }
        // Kept apart from _states so that RemoveState and Clear do not cost the state its Destroy
        // call.
        _created.emplace_back(state);
    }

    for (const TransitionData& transition : setup->transitions) {
        AddTransition(transition.from, transition.to);
    }
}

void FSMSystem::Update() {
    if (_currentStateID == StateID::NullStateID) return;
    if (FSMState* state = _currentState.Get()) state->Execute();
}

void FSMSystem::OnDestroy() {
    // Only states built by Awake are told; those passed to AddState from outside are not. Exit is
    // not called here, even for the running state.
    for (const platform::Ref<FSMState>& created : _created) {
        if (FSMState* state = created.Get()) state->Destroy(gameObject());
    }
    _created.clear();
}

FSMState* FSMSystem::StateAt(int aIndex) const {
    if (aIndex < 0 || aIndex >= static_cast<int>(_states.size())) return nullptr;
    return _states[static_cast<size_t>(aIndex)].Get();
}

FSMState* FSMSystem::FindState(StateID aId) const {
    for (const platform::Ref<FSMState>& listed : _states) {
        FSMState* state = listed.Get();
        if (state && state->stateID == aId) return state;
    }
    return nullptr;
}

// Compares IDs, so a different object with the same ID also counts as contained.
bool FSMSystem::Contains(const FSMState* aState) const {
    return aState && FindState(aState->stateID) != nullptr;
}

// Exit runs first so that the state can still work with its active object.
void FSMSystem::Leave(FSMState& aState) {
    aState.Exit();
    aState.gameObject()->SetActive(false);
}

void FSMSystem::Begin(FSMState& aState) {
    aState.gameObject()->SetActive(true);
    aState.Enter();
}

void FSMSystem::AddState(FSMState* aState, bool aIsDefault) {
    if (!aState) {
        A::Warning("Impossible to add a state that does not exist.", kSender, this);
        return;
    }
    if (Contains(aState)) {
        A::Warning(Format("Impossible to add state `{0}` because state already added.",
                          platform::EnumNameOrNumber(aState->stateID)),
                   kSender, this);
        return;
    }
    _states.emplace_back(aState);
    if (!aIsDefault) return;
    // Exactly one state runs: one already running leaves before the new default enters.
    FSMState* running = _currentState.Get();
    if (running && running != aState) Leave(*running);
    // Both fields are set before Begin, so a PerformState called from Enter already starts from
    // this state.
    _currentState = aState;
    _currentStateID = aState->stateID;
    Begin(*aState);
}

// The current state is not touched: a removed state that is running keeps executing until another
// one takes over.
void FSMSystem::RemoveState(FSMState* aState) {
    const StateID id = aState ? aState->stateID : StateID::NullStateID;
    for (size_t i = 0; aState && i < _states.size(); ++i) {
        FSMState* listed = _states[i].Get();
        if (!listed || listed->stateID != id) continue;
        _states.erase(_states.begin() + static_cast<std::ptrdiff_t>(i));
        const int index = GetStateIndex(id);
        // Walks backwards so that an erase does not shift pairs still to be checked. The ID stays
        // registered, which keeps the other indices valid: with Idle 0, ArriveToPrison 1 and
        // WaitForPlayer 2, removing ArriveToPrison drops (0,1) and (1,2) but leaves (0,2) correct.
        for (size_t t = _transitions.size(); t-- > 0;) {
            if (_transitions[t].from == index || _transitions[t].to == index) {
                _transitions.erase(_transitions.begin() + static_cast<std::ptrdiff_t>(t));
            }
        }
        return;
    }
    A::Warning(Format("Impossible to remove state `{0}`. It was not on the list of states.",
                      platform::EnumNameOrNumber(id)),
               kSender, this);
}

int FSMSystem::GetStateIndex(StateID aId) {
    for (size_t i = 0; i < _stateIDs.size(); ++i) {
        if (_stateIDs[i] == aId) return static_cast<int>(i);
    }
    _stateIDs.push_back(aId);
    return static_cast<int>(_stateIDs.size()) - 1;
}

// Even a failed query registers both IDs: on an empty registry, asking for Idle to ArriveToPrison
// gives them positions 0 and 1 and returns -1.
int FSMSystem::GetTransitionIndex(StateID aFrom, StateID aTo) {
    const int from = GetStateIndex(aFrom);
    const int to = GetStateIndex(aTo);
    for (size_t i = 0; i < _transitions.size(); ++i) {
        if (_transitions[i].from == from && _transitions[i].to == to) return static_cast<int>(i);
    }
    return -1;
}

// Duplicates are ignored. The IDs need not belong to listed states, so transitions may be added
// before their states.
void FSMSystem::AddTransition(StateID aFromStateID, StateID aToStateID) {
    if (GetTransitionIndex(aFromStateID, aToStateID) >= 0) return;
    _transitions.push_back(Pair{GetStateIndex(aFromStateID), GetStateIndex(aToStateID)});
}

void FSMSystem::RemoveTransition(StateID aFromStateID, StateID aToStateID) {
    const int index = GetTransitionIndex(aFromStateID, aToStateID);
    if (index >= 0) _transitions.erase(_transitions.begin() + index);
}

void FSMSystem::PerformState(StateID aStateID, bool aForce) {
    // A forced change skips the lookup and so registers no IDs.
    const bool allowed = aForce || GetTransitionIndex(_currentStateID, aStateID) >= 0;
    FSMState* current = _currentState.Get();
    if (!current) {
        // Nothing to leave: a setup without a default state, or a current state that was freed.
        FSMState* next = allowed ? FindState(aStateID) : nullptr;
        if (!next) {
            A::Warning(Format("`{0}` has no current state (its setup has no default state); state `{1}` is "
                              "not performed because {2}.",
                              gameObject()->name(), platform::EnumNameOrNumber(aStateID),
                              allowed ? "it is not on the list of states"
                                      : "no transition leads to it from `NullStateID`"),
                       kSender, this);
            return;
        }
        _currentState = next;
        _currentStateID = next->stateID;
        Begin(*next);
        return;
    }
    if (!allowed) return;

    // The target is looked up only after the current state has exited. Performing the state that
    // is already current, if allowed, therefore runs its Exit and then its Enter.
    Leave(*current);
    if (FSMState* next = FindState(aStateID)) {
        _currentState = next;
        _currentStateID = next->stateID;
    }
    // An ID that is not listed leaves the same state current: it is entered again.
    if (FSMState* now = _currentState.Get()) Begin(*now);
}

// Asks the authored setup, not the live list: an entry Awake left out still counts, while a state
// added only through AddState does not.
bool FSMSystem::IsExistsInSetup(StateID aState) const {
    const FSMSetup* setup = finiteStateMachineSetup.Get();
    return setup && setup->Lists(aState);
}

// Calls neither Exit nor SetActive, so a running state's object stays active. _created is kept, so
// OnDestroy still reaches the states made from the setup.
void FSMSystem::Clear() {
    _currentState = nullptr;
    _currentStateID = StateID::NullStateID;
    _states.clear();
    _stateIDs.clear();
    _transitions.clear();
}

}  // namespace moxwork::fsm
