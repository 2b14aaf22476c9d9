#pragma once
// VisualState: the damage stages of a resource object (a tree, a rock, a crate). items[0] is the
// destroyed stage and the last item the intact one; a stage shows by moving its item's transform to its
// local `position` (the pieces of a model sink underground one by one). VisualStateSystem picks the
// stage from the object's Health, throws one unit of loot at every stage change and, once the last
// stage has shown, spills the rest and removes the object.
//
// An object needs health + 1 stages for every hit to show; a shorter list is reported once (naming the
// object) and still works, with fewer visible steps.

#include <string>
#include <vector>

#include "framework/core/mox_node.h"
#include "game/character/health.h"
#include "platform/core/animation_curve.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"

namespace quarrow {

class EffectPreset;
class SoundPreset;

class VisualState : public platform::Component {
    QUARROW_TYPE(VisualState, platform::Component)
public:
    struct VisualItem {
        platform::Ref<platform::Transform> transform;
        platform::Vector3 position{0.0f};
        static void DeclareFields(platform::Fields<VisualItem>& f) {
            f.Add("transform", &VisualItem::transform);
            f.Add("position", &VisualItem::position);
        }
    };

    // What sort of object this is ("crate", "tree"), as reports and the state dump name it.
    std::string kind;
    platform::Vector3 effectOffset{0.0f};
    std::vector<VisualItem> items;
    platform::AnimationCurve curve;
    float duration = 0.25f;

    static void DeclareFields(platform::Fields<VisualState>& f) {
        f.Add("kind", &VisualState::kind);
        f.Add("effectOffset", &VisualState::effectOffset);
        f.Add("items", &VisualState::items);
        f.Add("curve", &VisualState::curve);
        f.Add("duration", &VisualState::duration);
    }

    // The stage shown (-1: none yet) and the health value it was picked for (-1: never).
    int PrevFrame = -1;
    float PrevHealth = -1.0f;
    // The stage animation.
    bool IsAnimate = false;
    float AnimDuration = 0.0f;
    platform::Ref<platform::Transform> AnimTransform;
    platform::Vector3 FromPosition{0.0f};
    platform::Vector3 ToPosition{0.0f};
    // Stage changes since the first look, and how many of them played their StateChanged effect.
    int ChangeCount = 0;
    int EffectCount = 0;
    // The last stage has shown: the object is to go (IsFinishing), and has gone (IsFinished).
    bool IsFinishing = false;
    bool IsFinished = false;

    bool HasEffect() const { return static_cast<bool>(_effects); }
    bool HasSound() const { return static_cast<bool>(_sounds); }
    EffectPreset* Effects() const { return _effects.Get(); }
    SoundPreset* Sounds() const { return _sounds.Get(); }

    // The stage for a health value: floor(value / total x stages), clamped; 0 at or below zero.
    static int StageFor(float aValue, float aTotal, int aStages);

    // True the first time it is asked for an object whose stages are fewer than its health + 1 (and
    // reports it); false afterwards.
    bool CheckStages(const Health& aHealth);

    void Awake() override;

private:
    platform::Ref<EffectPreset> _effects;
    platform::Ref<SoundPreset> _sounds;
    bool _stagesChecked = false;
};

struct VisualStateNode : moxwork::core::MoxNode {
    VisualState* visualState = nullptr;
    Health* health = nullptr;
    static void DeclareSlots(moxwork::core::NodeSlots<VisualStateNode>& aSlots) {
        aSlots.Add(&VisualStateNode::visualState);
        aSlots.Add(&VisualStateNode::health);
    }
};

}  // namespace quarrow
