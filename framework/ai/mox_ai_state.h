#pragma once
// MoxAIState: the behaviour that performs an action of an agent's plan. Each state lives on its own
// object under the agent, made from the action's state template; the agent activates the one it runs
// and keeps the others inactive.
//
// A state ends itself with Finish(), or is ended by one of its interruption atoms turning true in the
// world state; the agent notices at its next think. While it neither finished nor allows interrupting,
// the agent leaves it running whatever the world state says.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/fields.h"

namespace platform {
class GameObject;
}

namespace moxwork::ai {

class MoxAIAgent;
class MoxAICondition;

class MoxAIState : public platform::Component {
    QUARROW_TYPE(MoxAIState, platform::Component)
public:
    // Whether the agent may replace the state at a think before it finished.
    virtual bool AllowInterrupting() const { return _allowInterrupting; }
    virtual void SetAllowInterrupting(bool aValue) { _allowInterrupting = aValue; }

    // Once, right after the agent made the state, with the agent's object.
    virtual void Create(platform::GameObject* aOwner);
    // Not called by the agent; for owners that take their states down themselves.
    virtual void Destroy(platform::GameObject* aOwner);
    // When the state starts running (its object is already active and its finished flag cleared).
    virtual void Enter();
    // Every agent step while the state runs.
    virtual void Execute(float aDeltaTime, float aTimeScale);
    // When the state stops running (its object is still active).
    virtual void Exit();
    // Whether the state is done: by default when it called Finish() or an interruption atom is true.
    virtual bool IsFinished(MoxAIAgent& aAgent, const MoxAICondition& aWorldState);

    void Finish() { _isFinished = true; }
    void Reset() { _isFinished = false; }
    // True when an atom named in the interruptions is true in the world state (names resolve through
    // the agent's planner, which registers a name it does not know yet while it has room).
    bool OverlapInterrupts(MoxAIAgent& aAgent, const MoxAICondition& aWorldState) const;

    const std::vector<std::string>& Interruptions() const { return _interruptions; }
    void SetInterruptions(std::vector<std::string> aAtoms) { _interruptions = std::move(aAtoms); }

    static void DeclareFields(platform::Fields<MoxAIState>& f) {
        f.Add("allowInterrupting", &MoxAIState::_allowInterrupting);
        f.Add("interruptions", &MoxAIState::_interruptions);
    }

protected:
    bool _isFinished = false;
    bool _allowInterrupting = true;
    std::vector<std::string> _interruptions;
};

}  // namespace moxwork::ai
