#pragma once
// AutoDoorOne: a door, gate or riser whose model slides between local positions through a list of
// animated states. "Open" plays the opening and, chained by toNextState, rests in "Opened"; "Close"
// likewise; "Default" toggles. A door opened while closing starts the opening at the opening's own
// `from` (the model jumps there rather than reversing).
//
// A state the door is asked for but has no entry for is reported once and the door stays as it is.

#include <vector>

#include "game/items/interactive_behaviour.h"
#include "platform/core/animation_curve.h"
#include "platform/core/enum_names.h"
#include "platform/core/math.h"
#include "platform/tween/ease.h"

namespace quarrow {

class AutoDoorOne : public InteractiveBehaviour {
    QUARROW_TYPE(AutoDoorOne, InteractiveBehaviour)
public:
    static constexpr const char* kSender = "[AutoDoorOne]";

    enum class State : int { Open = 0, Opened = 1, Close = 2, Closed = 3 };

    struct DoorState {
        State state = State::Closed;
        platform::Vector3 from{0.0f};
        platform::Vector3 to{0.0f};
        float duration = 0.0f;
        platform::AnimationCurve curve;
        // Eases the move when no curve is authored.
        platform::Ease ease = platform::Ease::Linear;
        bool toNextState = false;
        static void DeclareFields(platform::Fields<DoorState>& f) {
            f.Add("state", &DoorState::state);
            f.Add("from", &DoorState::from);
            f.Add("to", &DoorState::to);
            f.Add("duration", &DoorState::duration);
            f.Add("curve", &DoorState::curve);
            f.Add("ease", &DoorState::ease);
            f.Add("toNextState", &DoorState::toNextState);
        }
    };

    platform::Ref<platform::Transform> model;
    State defaultState = State::Closed;
    std::vector<DoorState> states;

    static void DeclareFields(platform::Fields<AutoDoorOne>& f) {
        f.Add("model", &AutoDoorOne::model);
        f.Add("defaultState", &AutoDoorOne::defaultState);
        f.Add("states", &AutoDoorOne::states);
    }

    bool CallAction(platform::GameObject* aCaller, std::string_view aPort,
                    std::string_view aArguments) override;
    const std::vector<std::string>& Ports() const override;
    bool IsSupportPorts() const override { return true; }

    // Moves to the first entry of that state; false (reported, nothing changed) when there is none.
    bool SetState(State aState);
    void NextState();
    // Restarts the animation when the current entry is not the one last started (after editing states).
    void UpdateVisual();

    // The state of the current entry; defaultState while the door has none.
    State CurrentState() const;
    int StateIndex() const { return _stateIndex; }
    bool IsAnimating() const { return _isAnimate; }

    void Update() override;

protected:
    void Awake() override;

private:
    void Restart();

    int _prevStateIndex = -1;
    int _stateIndex = 0;
    float _duration = 0.0f;
    bool _isAnimate = false;
    // The states already reported as missing (bit per state), so a sensor's every visit is not logged.
    unsigned _reportedMissing = 0;
};

}  // namespace quarrow

QUARROW_ENUM_NAMES(quarrow::AutoDoorOne::State, {quarrow::AutoDoorOne::State::Open, "Open"},
                   {quarrow::AutoDoorOne::State::Opened, "Opened"},
                   {quarrow::AutoDoorOne::State::Close, "Close"},
                   {quarrow::AutoDoorOne::State::Closed, "Closed"})
