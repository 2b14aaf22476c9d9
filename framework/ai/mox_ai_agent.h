#pragma once
// MoxAIAgent: goal-driven behaviour for a scene object.
//
// Sensors on the object (ISense) write the world state, the planner plans from it towards the current
// goal, and the agent runs the state object (MoxAIState) of the plan's first action. Every action of
// the scenario names a state template; when its object is created the agent copies each distinct
// template (by name) once under itself, and then switches between the copies, one active at a time.
//
// The agent thinks every thinkInterval seconds (the first time after a random part of it, so that many
// agents spread over frames), and replaces the running state only when it finished or allows
// interrupting. A plan that fails without any step, and a goal that is missing, fall back to the state
// of the scenario's default action.
//
// The scenario, and so the states, must be set before the object is created (authored, or on an
// inactive object): they are read once, when it is.

#include <string_view>
#include <vector>

#include "framework/ai/mox_ai_condition.h"
#include "framework/ai/mox_ai_plan.h"
#include "framework/ai/mox_ai_planner.h"
#include "framework/ai/mox_ai_scenario.h"
#include "framework/ai/mox_ai_state.h"
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace moxwork::ai {

class ISense;

class MoxAIAgent : public platform::Component {
    QUARROW_TYPE(MoxAIAgent, platform::Component)
public:
    // When set, the owner calls Execute itself instead of the agent doing it every frame.
    bool manualUpdate = false;
    // Seconds between thinks.
    float thinkInterval = 0.1f;
    platform::Ref<MoxAIScenario> scenario;

    MoxAIPlanner planner;
    MoxAICondition worldState;
    MoxAIPlan currentPlan;

    // The goal planned towards (null while there is none) and the running state (null while none runs).
    const MoxAICondition* Goal() const { return _currentGoal; }
    MoxAIState* State() const { return _currentState.Get(); }

    // Runs the current state and thinks once the countdown falls below zero.
    void Execute(float aDeltaTime, float aTimeScale);
    // Collects the sensors' conditions and, when the running state finished or may be interrupted,
    // switches to the state the plan asks for.
    void Think();
    // Plans towards that goal from the next think on (reported, and no goal, when there is none).
    void SetGoal(std::string_view aGoalName);
    void SetDefaultGoal();
    // Switches (forced) to the state of the scenario's default action.
    void SetDefaultState();
    bool ContainsState(std::string_view aName) const;
    // The name of the state the plan from aWorldState starts with, or the default action's.
    std::string_view SelectNewState(const MoxAICondition& aWorldState);
    // Leaves the running state and enters the state of that name; unless aForce, a running state of that
    // name keeps running. A name without a state is reported and leaves the agent without a state until
    // its next think.
    void SetState(std::string_view aStateName, bool aForce);

    // The state objects, in the order they were made.
    int StateCount() const { return static_cast<int>(_states.size()); }
    MoxAIState* StateAt(int aIndex) const;
    // Seconds until the next think.
    float ThinkCountdown() const { return _thinkInterval; }

    void Awake() override;
    void Start() override;
    void Update() override;

    static void DeclareFields(platform::Fields<MoxAIAgent>& f) {
        f.Add("manualUpdate", &MoxAIAgent::manualUpdate);
        f.Add("thinkInterval", &MoxAIAgent::thinkInterval);
        f.Add("scenario", &MoxAIAgent::scenario);
    }

private:
    struct Sensor {
        platform::Ref<platform::Component> component;
        ISense* sense = nullptr;
    };

    MoxAIState* FindState(std::string_view aName) const;
    void CreateStates(const MoxAIScenario& aScenario);

    std::vector<platform::Ref<MoxAIState>> _states;
    platform::Ref<MoxAIState> _currentState;
    // One of the planner's goals, which stay where they are for the planner's (the agent's) life.
    const MoxAICondition* _currentGoal = nullptr;
    std::vector<Sensor> _sensors;
    float _thinkInterval = 0.0f;
    // False for an agent without a scenario: it reports that once and does nothing.
    bool _isReady = false;
};

}  // namespace moxwork::ai
