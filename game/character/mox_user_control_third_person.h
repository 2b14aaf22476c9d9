#pragma once
// MoxUserControlThirdPerson: what a character is asked to do this frame. The touch stick writes it for
// the hero (CharacterMovementSystem), melee writes the action index, and the prisoners' states write
// it for bots; the character controller on the same object reads it every frame and physics step.

#include "platform/core/animation_curve.h"
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/math.h"
#include "platform/input/key_code.h"

namespace quarrow {

class MoxUserControlThirdPerson : public platform::Component {
    QUARROW_TYPE(MoxUserControlThirdPerson, platform::Component)
public:
    struct State {
        // World-space move request: its direction is where to go, its length 0..1 how fast (0.5 walks,
        // 1 runs).
        platform::Vector3 move{0.0f};
        // A world point to face (strafing, or standing while lookInCameraDirection).
        platform::Vector3 lookPos{0.0f};
        bool crouch = false;
        bool jump = false;
        // The melee action asked for (matched against each action's inputActionIndex); 0 asks for none.
        int actionIndex = 0;

        static void DeclareFields(platform::Fields<State>& f) {
            f.Add("move", &State::move);
            f.Add("lookPos", &State::lookPos);
            f.Add("crouch", &State::crouch);
            f.Add("jump", &State::jump);
            f.Add("actionIndex", &State::actionIndex);
        }
    };

    // A half-way request runs and a full one walks.
    bool walkByDefault = false;
    bool canCrouch = true;
    bool canJump = true;
    // Authored with the character; nothing reads them.
    platform::AnimationCurve fadeCurve;
    platform::KeyCode hitKey = platform::KeyCode::None;

    State state;

    void ResetMovement() { state.move = platform::Vector3(0.0f); }

    static void DeclareFields(platform::Fields<MoxUserControlThirdPerson>& f) {
        f.Add("walkByDefault", &MoxUserControlThirdPerson::walkByDefault);
        f.Add("canCrouch", &MoxUserControlThirdPerson::canCrouch);
        f.Add("canJump", &MoxUserControlThirdPerson::canJump);
        f.Add("fadeCurve", &MoxUserControlThirdPerson::fadeCurve);
        f.Add("hitKey", &MoxUserControlThirdPerson::hitKey);
        f.Add("state", &MoxUserControlThirdPerson::state);
    }
};

}  // namespace quarrow
