#pragma once
// ISense: a sensor on an agent's object. Before every think the agent asks each sensor, in component
// order, to write what it perceives into the agent's world state:
//
//   class DangerSense : public platform::Component, public ISense {
//       void CollectConditions(MoxAIAgent& aAgent, MoxAICondition& aWorldState) override {
//           aWorldState.Set(aAgent.planner, "Danger", EnemyNear());
//       }
//   };

namespace moxwork::ai {

class MoxAIAgent;
class MoxAICondition;

class ISense {
public:
    virtual ~ISense() = default;
    virtual void CollectConditions(MoxAIAgent& aAgent, MoxAICondition& aWorldState) = 0;
};

}  // namespace moxwork::ai
