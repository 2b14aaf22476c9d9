/*
 * Supplies do-nothing defaults for the state's hooks, so a subclass overrides just those it needs,
 * and decides when a state is done.
 */
#include "framework/ai/mox_ai_state.h"

#include "framework/ai/mox_ai_agent.h"
#include "framework/ai/mox_ai_condition.h"

namespace moxwork::ai {

void MoxAIState::Create(platform::GameObject* /*aOwner*/) {}
void MoxAIState::Destroy(platform::GameObject* /*aOwner*/) {}
void MoxAIState::Enter() {}
void MoxAIState::Execute(float /*aDeltaTime*/, float /*aTimeScale*/) {}
void MoxAIState::Exit() {}

bool MoxAIState::IsFinished(MoxAIAgent& aAgent, const MoxAICondition& aWorldState) {
    // Once the finished flag is set the interruption atoms are not looked up, so their names are
    // not registered then.
    return _isFinished || OverlapInterrupts(aAgent, aWorldState);
}

bool MoxAIState::OverlapInterrupts(MoxAIAgent& aAgent, const MoxAICondition& aWorldState) const {
    for (const std::string& atom : _interruptions) {
        if (aWorldState.Has(aAgent.planner, atom)) return true;
    }
    return false;
}

}  // namespace moxwork::ai
