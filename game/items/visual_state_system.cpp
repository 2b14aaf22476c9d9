/*
 * Drives each object from a health change to a stage change, and from the end of the last slide to
 * its removal. Execute walks the node list and hands each node to Step, which compares health with
 * the value seen before, advances the running slide and calls Finish when it is due. ChangeStage
 * starts a slide and calls DropOne. Both DropOne and Finish get a pooled dropper through
 * TakeDropper, fill it, and then pass it to Launch. The progress between frames lives in the
 * VisualState, not in the system.
 */
#include "game/items/visual_state_system.h"

#include <algorithm>
#include <cmath>

#include "framework/core/mox_engine.h"
#include "framework/core/mox_entity.h"
#include "framework/utils/a.h"
#include "game/effects/effect_preset.h"
#include "game/effects/sound_preset.h"
#include "game/effects/take_from_pool.h"
#include "game/items/action_list.h"
#include "game/items/dropper.h"
#include "game/items/inventory.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace quarrow {

using moxwork::core::MoxEngine;

namespace {
constexpr float kStageDropChance = 0.75f;
constexpr const char* kSender = "[VisualStateSystem]";

// A dropper from its pool at aPosition, ready for new loot; null when the pool has none to give.
Dropper* TakeDropper(const platform::Vector3& aPosition, platform::GameObject& aSource) {
    Dropper* dropper = TakeFromPool<Dropper>(Dropper::kPoolName, kSender);
    if (!dropper) return nullptr;
    dropper->transform()->SetPosition(aPosition);
    dropper->Delay = 0.0f;
    dropper->Unfollow();
    dropper->Source = &aSource;
    return dropper;
}

void Launch(Dropper& aDropper) {
    // The things are selected once the dropper is filled. Its entity may still be in the engine
    // from an earlier use, so it is added only if it is not there.
    aDropper.SelectThings();
    auto* entity = aDropper.GetComponent<moxwork::core::MoxEntity>();
    if (entity && !entity->IsAddedToEngine()) MoxEngine::AddEntity(entity);
}

// Null covers both an object without an inventory and one whose dropLoot is cleared, so callers
// need a single test.
Inventory* LootOf(const VisualStateNode& aNode) {
    Inventory* inventory = aNode.visualState->GetComponent<Inventory>();
    return inventory && inventory->dropLoot ? inventory : nullptr;
}
}  // namespace

void VisualStateSystem::AddedToEngine() {
    _nodes = MoxEngine::GetNodes<VisualStateNode>();
}

void VisualStateSystem::Execute() {
    if (!_nodes) return;
    const float dt = platform::Time::deltaTime();
    for (int i = _nodes->Count() - 1; i >= 0; --i) {
        // A step can take its own node out of the list, and the action list it runs may remove
        // others. The count is therefore read again before indexing.
        if (i >= _nodes->Count()) continue;
        Step(*(*_nodes)[i], dt);
    }
}

void VisualStateSystem::Step(VisualStateNode& aNode, float aFrame) {
    VisualState& v = *aNode.visualState;
    const Health& health = *aNode.health;
    v.CheckStages(health);
    const int stages = static_cast<int>(v.items.size());
    const float value = health.Value();
    // PrevHealth starts at -1, so the first look at a health of zero or more gets through.
    if (std::fabs(value - v.PrevHealth) > 1e-5f) {
        const int k = VisualState::StageFor(value, health.Total, stages);
        const bool first = v.PrevFrame == -1;
        v.PrevHealth = value;
        // A hit may stay within a stage: with total 10 and 4 stages, health 10 and health 8 both
        // give stage 3, so only PrevHealth moves.
        if (k != v.PrevFrame) {
            if (stages == 0 || first) {
                if (stages > 0) {
                    const VisualState::VisualItem& item = v.items[static_cast<size_t>(k)];
                    if (platform::Transform* t = item.transform.Get()) t->SetLocalPosition(item.position);
                }
                v.PrevFrame = k;
                // An object that starts destroyed (or, without stages, is destroyed) goes at once.
                if (value <= 0.0f) v.IsFinishing = true;
            } else {
                ChangeStage(aNode, k);
            }
        }
    }
    if (v.IsAnimate) {
        v.AnimDuration += aFrame;
        // A duration of zero or less counts as a finished slide, which avoids the division.
        const float t = v.duration > 0.0f ? std::min(v.AnimDuration / v.duration, 1.0f) : 1.0f;
        platform::Transform* moving = v.AnimTransform.Get();
        if (moving)
            moving->SetLocalPosition(v.FromPosition + (v.ToPosition - v.FromPosition) * v.curve.Evaluate(t));
        if (v.AnimDuration >= v.duration) {
            // The exact target is written at the end because the curve need not evaluate to 1
            // there.
            if (moving) moving->SetLocalPosition(v.ToPosition);
            v.IsAnimate = false;
            // PrevFrame is the latest stage picked, so an object healed to a higher stage before
            // the slide to stage 0 ended does not finish.
            if (v.PrevFrame == 0) v.IsFinishing = true;
        }
    }
    // Tried again every frame while no dropper is free for the loot.
    if (v.IsFinishing && !v.IsFinished) Finish(aNode);
}

// The stage must be a valid index into items. Step ensures this, as StageFor clamps it and an
// empty list never gets here.
void VisualStateSystem::ChangeStage(VisualStateNode& aNode, int aStage) {
    VisualState& v = *aNode.visualState;
    const VisualState::VisualItem& item = v.items[static_cast<size_t>(aStage)];
    v.PrevFrame = aStage;
    platform::Transform* t = item.transform.Get();
    v.AnimTransform = t;
    v.AnimDuration = 0.0f;
    // The slide starts from wherever the piece is now, so a piece caught midway does not jump.
    v.FromPosition = t ? t->localPosition() : item.position;
    v.ToPosition = item.position;
    v.IsAnimate = true;
    platform::GameObject& object = *v.gameObject();
    ++v.ChangeCount;
    if (EffectPreset* effects = v.Effects()) {
        const platform::Vector3 at = (t ? t->position() : object.transform()->position()) + v.effectOffset;
        if (effects->Make(EffectId::StateChanged, at)) ++v.EffectCount;
    }
    if (SoundPreset* sounds = v.Sounds()) sounds->Make(SoundId::StateChanged, object.transform()->position());
    DropOne(aNode);
}

void VisualStateSystem::DropOne(VisualStateNode& aNode) {
    VisualState& v = *aNode.visualState;
    Inventory* loot = LootOf(aNode);
    if (!loot || loot->items.empty()) return;
    platform::GameObject& object = *v.gameObject();
    // The dropper is secured before any unit leaves the loot.
    Dropper* dropper = TakeDropper(object.transform()->position() + v.effectOffset, object);
    // Without a dropper the unit stays with the object and comes out with the rest.
    if (!dropper) return;
    ThingPreset* preset = loot->items[0]->preset.Get();
    Inventory* into = dropper->OwnInventory();
    if (into && loot->Take(preset, 1)) {
        // Whether the unit was accepted is judged by comparing the dropper's quantity before and
        // after the give. A preset with no entry counts as 0, so 0 then 1 means accepted and 0
        // then 0 means refused.
        const int before = into->GetByPreset(preset) ? into->GetByPreset(preset)->quantity : 0;
        into->Give(preset, 1, kStageDropChance);
        const int after = into->GetByPreset(preset) ? into->GetByPreset(preset)->quantity : 0;
        // A refused unit goes back where it came from.
        if (after <= before)
            loot->Give(preset, 1, loot->GetByPreset(preset) ? loot->GetByPreset(preset)->chance : 1.0f);
    }
    Launch(*dropper);
}

bool VisualStateSystem::Finish(VisualStateNode& aNode) {
    VisualState& v = *aNode.visualState;
    if (v.IsFinished) return true;
    platform::GameObject& object = *v.gameObject();
    if (Inventory* loot = LootOf(aNode); loot && !loot->items.empty()) {
        Dropper* dropper = TakeDropper(object.transform()->position() + v.effectOffset, object);
        // Returning before IsFinished is set leaves IsFinishing standing, which makes Step call
        // again next frame.
        if (!dropper) return false;
        dropper->CopyFrom(*loot);
        Launch(*dropper);
    }
    // Set before the deactivation, the removal and the action list, so a nested call to Finish
    // returns at the top instead of spilling the loot twice.
    v.IsFinished = true;
    // The entity is copied out of the node here because the removal below takes the node with it.
    moxwork::core::MoxEntity* entity = aNode.Entity;
    object.SetActive(false);
    // The node goes with the entity: nothing of it is read after this line.
    if (entity && entity->IsAddedToEngine()) MoxEngine::RemoveEntity(entity);
    // The action list runs last, when the object is already inactive and its entity is out of the
    // engine.
    RunActionList(object);
    return true;
}

void VisualStateSystem::RunActionList(platform::GameObject& aObject) {
    if (ActionList* actions = aObject.GetComponent<ActionList>()) actions->CallAction(&aObject, false);
}

}  // namespace quarrow
