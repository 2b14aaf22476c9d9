#pragma once
// FSMSetup: the authored description of a finite-state machine: one template per state, which state
// the machine starts in, and which transitions PerformState allows without forcing.
//
//   {
//     "type": "FSMSetup",
//     "states": [
//       { "template": "Prisoners/States/Idle", "state": "Idle", "isDefault": true },
//       { "template": "Prisoners/States/Arrive", "state": "ArriveToPrison" }
//     ],
//     "transitions": [ { "from": "Idle", "to": "ArriveToPrison" } ]
//   }

#include <vector>

#include "framework/fsm/state_id.h"
#include "platform/assets/data_asset.h"
#include "platform/assets/template.h"
#include "platform/core/fields.h"
#include "platform/core/math.h"

namespace moxwork::fsm {

// One state of the machine.
struct StateData {
    // Where the state sits in the editor's graph.
    platform::Vector2 position{0.0f, 0.0f};
    // The object copied under the machine's owner to perform the state (authored as "template").
    platform::Template stateTemplate;
    StateID state = StateID::NullStateID;
    bool isDefault = false;

    static void DeclareFields(platform::Fields<StateData>& f) {
        f.Add("position", &StateData::position);
        f.Add("template", &StateData::stateTemplate);
        f.Add("state", &StateData::state);
        f.Add("isDefault", &StateData::isDefault);
    }
};

// One allowed transition.
struct TransitionData {
    StateID from = StateID::NullStateID;
    StateID to = StateID::NullStateID;

    static void DeclareFields(platform::Fields<TransitionData>& f) {
        f.Add("from", &TransitionData::from);
        f.Add("to", &TransitionData::to);
    }
};

class FSMSetup : public platform::DataAsset {
    QUARROW_TYPE(FSMSetup, platform::DataAsset)
public:
    std::vector<StateData> states;
    std::vector<TransitionData> transitions;

    // The first entry marked default, or null.
    const StateData* DefaultState() const;
    // Whether some entry is the state aId.
    bool Lists(StateID aId) const;

    static void DeclareFields(platform::Fields<FSMSetup>& f) {
        f.Add("states", &FSMSetup::states);
        f.Add("transitions", &FSMSetup::transitions);
    }
};

}  // namespace moxwork::fsm
