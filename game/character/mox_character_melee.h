#pragma once
// MoxCharacterMelee: a character that swings. Each authored action starts when the control state asks
// for its input index, enough time has passed since the last action, and what the hand holds suits it
// (no required types, empty hands for a first required type of -1, or a prop of one of the types). A
// started action boosts the puppet, starts the held melee prop's action and, 0.35 s later, plays the
// blow's particles; the animation side plays the action's state and times the physical hit. For half a
// second after an action starts the character keeps at least the speed it had then, so a swing does
// not stop a run dead.

#include <string>
#include <vector>

#include "game/character/mox_character_puppet.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"
#include "platform/ik/puppet_booster.h"

namespace platform {
class ParticleSystem;
}

namespace quarrow {

class MoxCharacterMelee : public MoxCharacterPuppet {
    QUARROW_TYPE(MoxCharacterMelee, MoxCharacterPuppet)
public:
    struct Anim {
        std::string stateName;
        int layer = 0;
        float transitionDuration = 0.0f;
        float fixedTime = 0.0f;
        static void DeclareFields(platform::Fields<Anim>& f) {
            f.Add("stateName", &Anim::stateName);
            f.Add("layer", &Anim::layer);
            f.Add("transitionDuration", &Anim::transitionDuration);
            f.Add("fixedTime", &Anim::fixedTime);
        }
    };
    struct Action {
        std::string name;
        int inputActionIndex = 1;
        float duration = 0.0f;
        // Seconds that must pass between two actions.
        float minFrequency = 0.0f;
        Anim anim;
        // -1 stands for holding no prop.
        std::vector<int> requiredPropTypes;
        std::vector<platform::PuppetBooster> boosters;
        static void DeclareFields(platform::Fields<Action>& f) {
            f.Add("name", &Action::name);
            f.Add("inputActionIndex", &Action::inputActionIndex);
            f.Add("duration", &Action::duration);
            f.Add("minFrequency", &Action::minFrequency);
            f.Add("anim", &Action::anim);
            f.Add("requiredPropTypes", &Action::requiredPropTypes);
            f.Add("boosters", &Action::boosters);
        }
    };

    static constexpr float kBlowDelay = 0.35f;
    static constexpr float kKeepSpeedTime = 0.5f;

    std::vector<Action> actions;
    platform::Ref<platform::ParticleSystem> particles;

    static void DeclareFields(platform::Fields<MoxCharacterMelee>& f);

    // The action started this frame (the animation side plays it and clears this), -1 for none.
    int CurrentActionIndex = -1;

    void UpdateMovement() override;

    // Whether action aIndex may start with what the hand holds now.
    bool PropAllows(const Action& aAction) const;
    double lastActionTime() const { return _lastActionTime; }

protected:
    platform::Vector3 GetMoveDirection() override;

    double _lastActionTime = -1000.0;
    float _lastActionMoveMag = 0.0f;
    float _blowTimer = 0.0f;
};

}  // namespace quarrow
