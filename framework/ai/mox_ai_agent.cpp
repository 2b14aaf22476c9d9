/*
 * Turns planner output into running state objects. Awake gathers the sensors, loads the scenario
 * into the planner and builds the state copies; Start enters the default state, picks the default
 * goal and thinks once. After that Execute runs the current state and counts down to Think, which
 * refreshes worldState, asks SelectNewState for a name and hands it to SetState. States are
 * addressed by the name of their game object, so that name links a plan's action to its copy.
 * Start, Execute and Think do nothing until Awake has set _isReady.
 */
#include "framework/ai/mox_ai_agent.h"

#include <string>

#include "framework/ai/i_sense.h"
#include "framework/utils/a.h"
#include "framework/utils/format.h"
#include "framework/utils/mox_random.h"
#include "platform/assets/instantiate.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace moxwork::ai {

using utils::A;
using utils::Format;

namespace {
constexpr std::string_view kAgentSender = "[MoxAIAgent]";
}  // namespace

void MoxAIAgent::Awake() {
    // A random start, so that agents made together do not all think in the same frame.
    _thinkInterval = utils::MoxRandom::Range(0.0f, thinkInterval);

    _sensors.clear();
    std::vector<ISense*> senses;
    gameObject()->GetComponents<ISense>(senses);
    for (ISense* sense : senses) {
        // The Ref is kept beside the raw interface pointer so that Think can test whether the
        // component still resolves before it calls through sense.
        _sensors.push_back(Sensor{dynamic_cast<platform::Component*>(sense), sense});
    }
    if (_sensors.empty()) {
        A::Warning("AIAgent `" + gameObject()->name() +
                       "` have no sensors for collection conditions of the world state.",
                   kAgentSender, this);
    }

    const MoxAIScenario* authored = scenario.Get();
    if (!authored) {
        // A::Assert reports when its condition is true, so the argument states the failure;
        // SetDefaultGoal passes its null test the same way.
        A::Assert(true, "Have no specified AI Scenario for `" + gameObject()->name() + "` object.", kAgentSender,
                  this);
        return;
    }
    planner.LoadScenario(*authored);
    CreateStates(*authored);
    _isReady = true;
}

void MoxAIAgent::CreateStates(const MoxAIScenario& aScenario) {
    for (const MoxAIScenarioAction& action : aScenario.actions) {
        // The action remains in the planner even so. When a plan starts with it, SelectNewState
        // sees the missing template and returns the default action's state.
        if (!action.state) {
            A::Assert(true,
                      Format("Have no state template for action `{0}` of `{1}` AI Agent.", action.name,
                             gameObject()->name()),
                      kAgentSender, this);
            continue;
        }
        const std::string& name = action.state.name();
        // Actions that share a template share its state object.
        if (FindState(name)) continue;
        // The copy takes the template's name, which FindState compares later; renaming the copy
        // would make its state unreachable and let SetState report it as missing.
        platform::GameObject* copy = platform::Instantiate(action.state, transform(), name);
        if (!copy) {
            A::Assert(
                true,
                Format("The state template `{0}` of action `{1}` could not be copied for `{2}` AI Agent.",
                       name, action.name, gameObject()->name()),
                kAgentSender, this);
            continue;
        }
        MoxAIState* state = copy->GetComponent<MoxAIState>();
        if (!state) {
            // A copy that performs nothing would only linger under the agent.
            A::Assert(
                true,
                Format("State object `{0}` of `{1}` AI Agent has no MoxAIState component; it is removed.",
                       copy->name(), gameObject()->name()),
                kAgentSender, this);
            platform::Destroy(copy);
            continue;
        }
        state->Create(gameObject());
        copy->SetActive(false);
        _states.emplace_back(state);
    }
}

void MoxAIAgent::Start() {
    if (!_isReady) return;
    SetDefaultState();
    SetDefaultGoal();
    Think();
}

void MoxAIAgent::Update() {
    if (!manualUpdate) Execute(platform::Time::deltaTime(), platform::Time::timeScale());
}

void MoxAIAgent::Execute(float aDeltaTime, float aTimeScale) {
    if (!_isReady) return;
    if (MoxAIState* state = _currentState.Get()) state->Execute(aDeltaTime, aTimeScale);
    // The countdown restarts from the full interval and drops the overshoot: with thinkInterval
    // 0.1, a countdown of 0.01 and a step of 0.05 gives -0.04, then 0.1 again. A long frame
    // therefore causes one think, not several.
    _thinkInterval -= aDeltaTime;
    if (_thinkInterval < 0.0f) {
        _thinkInterval = thinkInterval;
        Think();
    }
}

void MoxAIAgent::Think() {
    if (!_isReady) return;
    for (const Sensor& sensor : _sensors) {
        // worldState is not cleared between thinks, so an atom keeps its last value until
        // something writes it again.
        if (sensor.component) sensor.sense->CollectConditions(*this, worldState);
    }
    MoxAIState* current = _currentState.Get();
    // With no state running, this think enters the default one and skips planning; the plan is
    // consulted from the next think on.
    if (!current) {
        SetDefaultState();
        return;
    }
    // A finished state is switched with force, so it is left and entered afresh even if the plan
    // names it again. An interruptible one is not forced and carries on undisturbed in that case.
    if (current->IsFinished(*this, worldState)) {
        SetState(SelectNewState(worldState), true);
    } else if (current->AllowInterrupting()) {
        SetState(SelectNewState(worldState), false);
    }
}

std::string_view MoxAIAgent::SelectNewState(const MoxAICondition& aWorldState) {
    const MoxAIAction* defaultAction = planner.GetDefaultAction();
    const std::string_view fallback = defaultAction ? std::string_view(defaultAction->state.name()) : "";
    // Without a goal there is nothing to plan towards (SetGoal or SetDefaultGoal reported why).
    if (!_currentGoal) return fallback;
    planner.MakePlan(currentPlan, aWorldState, *_currentGoal);
    if (!currentPlan.isSuccess && currentPlan.Count() == 0) return fallback;
    // A failed plan that holds steps still starts with its first.
    const MoxAIAction* first = planner.FindAction(currentPlan[0]);
    // A successful plan may have no steps. currentPlan[0] is then the empty string, which finds no
    // action unless one has an empty name, and the fallback is used.
    if (first && first->state) return first->state.name();
    return fallback;
}

void MoxAIAgent::SetState(std::string_view aStateName, bool aForce) {
    if (MoxAIState* running = _currentState.Get()) {
        if (!aForce && running->gameObject()->name() == aStateName) return;
        // The old state is left before the new name is looked up, and State() still returns it
        // during Exit.
        running->Exit();
        running->gameObject()->SetActive(false);
        _currentState = nullptr;
    }
    MoxAIState* next = FindState(aStateName);
    if (!next) {
        A::Warning(
            "Can't find state `" + std::string(aStateName) + "` for `" + gameObject()->name() + "` AI Agent.",
            kAgentSender, this);
        return;
    }
    // Set before Enter, so code called from there already sees the new state through State(). The
    // object is also active by the time Reset and Enter run.
    _currentState = next;
    next->gameObject()->SetActive(true);
    next->Reset();
    next->Enter();
}

void MoxAIAgent::SetDefaultState() {
    const MoxAIAction* action = planner.GetDefaultAction();
    if (!action) {
        A::Assert(true, "Can't find default action for `" + gameObject()->name() + "` AI Agent.", kAgentSender,
                  this);
        return;
    }
    SetState(action->state.name(), true);
}

void MoxAIAgent::SetDefaultGoal() {
    _currentGoal = planner.GetDefaultGoal();
    A::Assert(_currentGoal == nullptr, "Can't find default goal for `" + gameObject()->name() + "` AI Agent.",
              kAgentSender, this);
}

void MoxAIAgent::SetGoal(std::string_view aGoalName) {
    // An unknown name also drops the previous goal, after which SelectNewState returns the default
    // action's state. The running state is not touched here.
    _currentGoal = planner.FindGoal(aGoalName);
    if (!_currentGoal) {
        A::Assert(
            true,
            "Can't find goal `" + std::string(aGoalName) + "` for `" + gameObject()->name() + "` AI Agent.",
            kAgentSender, this);
    }
}

bool MoxAIAgent::ContainsState(std::string_view aName) const {
    return FindState(aName) != nullptr;
}

MoxAIState* MoxAIAgent::StateAt(int aIndex) const {
    if (aIndex < 0 || aIndex >= static_cast<int>(_states.size())) return nullptr;
    return _states[static_cast<size_t>(aIndex)].Get();
}

MoxAIState* MoxAIAgent::FindState(std::string_view aName) const {
    for (const platform::Ref<MoxAIState>& listed : _states) {
        MoxAIState* state = listed.Get();
        // Entries whose object is gone are skipped but not erased, so indices for StateAt stay
        // stable and StateAt can return null within range.
        if (state && state->gameObject()->name() == aName) return state;
    }
    return nullptr;
}

}  // namespace moxwork::ai
