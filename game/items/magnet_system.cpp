/*
 * Walks every pick-up for each active magnet once per frame, over two node lists borrowed from the
 * engine between AddedToEngine and RemovedFromEngine. A pick-up taken into an inventory either
 * leaves at once through Remove or is paused with a countdown and leaves on a later Execute.
 * Remove takes nodes out of the lists while they are being walked, so the loops run backwards and
 * check the index again.
 */
#include "game/items/magnet_system.h"

#include <algorithm>

#include "framework/core/mox_engine.h"
#include "framework/core/mox_entity.h"
#include "framework/pools/mox_poolable.h"
#include "framework/utils/a.h"
#include "game/effects/effect_preset.h"
#include "game/effects/sound_preset.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"

namespace quarrow {

using moxwork::core::MoxEngine;

void MagnetSystem::AddedToEngine() {
    _magnets = MoxEngine::GetNodes<MagnetNode>();
    _pickups = MoxEngine::GetNodes<MagnetableNode>();
}

void MagnetSystem::RemovedFromEngine() {
    _magnets = nullptr;
    _pickups = nullptr;
}

int MagnetSystem::LyingCount() const {
    if (!_pickups) return 0;
    int n = 0;
    for (const MagnetableNode* node : *_pickups) {
        if (node->magnetable->isAvail && !node->collectable->IsPaused) ++n;
    }
    return n;
}

void MagnetSystem::Execute() {
    if (!_magnets || !_pickups) return;
    const float dt = platform::Time::deltaTime();
    for (int m = _magnets->Count() - 1; m >= 0; --m) {
        if (m >= _magnets->Count()) continue;
        MagnetNode& magnetNode = *(*_magnets)[m];
        const Magnet& magnet = *magnetNode.magnet;
        if (!magnet.isActive) continue;
        const platform::Vector3 point = magnet.Point();
        for (int p = _pickups->Count() - 1; p >= 0; --p) {
            // Removing an entity can shorten the list by more than the current node, so an index
            // that was valid a step ago may now be past the end.
            if (p >= _pickups->Count()) continue;
            MagnetableNode& pickup = *(*_pickups)[p];
            Pull(point, magnet, pickup, dt);
            // This must stay the last use of the node in the pass: Collect may remove its entity,
            // and the node goes with it.
            if (pickup.collectable->autoCollect) Collect(point, magnet, *magnetNode.inventory, pickup, dt);
        }
    }
}

void MagnetSystem::Pull(const platform::Vector3& aPoint, const Magnet& aMagnet, MagnetableNode& aNode,
                        float aFrame) {
    Magnetable& g = *aNode.magnetable;
    g.Delay -= aFrame;
    const platform::Vector3 position = g.transform()->position();
    // A pick-up that is still magneting fails this test and falls to the branch below, whatever
    // its distance, delay or availability, so no pull outlasts the next visit.
    if (g.isActive && g.isAvail && g.Delay <= 0.0f &&
        glm::distance(position, aPoint) <= aMagnet.magnetRadius && !g.isMagneting) {
        g.BeginPull();
        // The step is a share of the remaining distance: a frame of 1/60 s covers a tenth of it,
        // and one of 1/6 s or longer lands exactly on the point, as the clamp prevents
        // overshooting.
        const platform::Vector3 to = position + (aPoint - position) * std::clamp(aFrame * 6.0f, 0.0f, 1.0f);
        if (platform::Rigidbody* body = g.Body()) {
            body->SetPosition(to);
        } else {
            g.transform()->SetPosition(to);
        }
    } else if (g.isMagneting) {
        g.EndPull();
    }
}

void MagnetSystem::Collect(const platform::Vector3& aPoint, const Magnet& aMagnet, Inventory& aInventory,
                           MagnetableNode& aNode, float aFrame) {
    Collectable& c = *aNode.collectable;
    // The pause is handled before the isAvail check because a paused pick-up has isAvail off; the
    // other way round its countdown would never run and it would never be removed.
    if (c.IsPaused) {
        c.CurrentDelay -= aFrame;
        if (c.CurrentDelay > 0.0f) return;
        c.IsPaused = false;
        Remove(aNode);
        return;
    }
    if (!aNode.magnetable->isAvail) return;
    const platform::Vector3 position = c.transform()->position();
    if (glm::distance(position, aPoint) > aMagnet.hitRadius) return;
    ThingPreset* preset = c.preset.Get();
    if (!preset) return;
    // The unit counts only once the inventory has it; a refused one stays where it is.
    const int before = aInventory.GetByPreset(preset) ? aInventory.GetByPreset(preset)->quantity : 0;
    aInventory.Pickup(preset, 1);
    const int after = aInventory.GetByPreset(preset) ? aInventory.GetByPreset(preset)->quantity : 0;
    // Success is judged by the quantity, with a missing entry counting as 0: 3 before and 4 after
    // is a unit taken in, 3 and 3 a refusal.
    if (after <= before) {
        ReportRefused(aInventory, preset);
        return;
    }
    platform::GameObject* object = c.gameObject();
    if (auto* sounds = object->GetComponentInChildren<SoundPreset>(true))
        sounds->Make(SoundId::Pickup, position);
    if (auto* effects = object->GetComponentInChildren<EffectPreset>(true))
        effects->Make(EffectId::Pickup, position + platform::Vector3(0.0f, 0.5f, 0.0f));
    // At -1 or below the pick-up goes at once. A delay of 0 still pauses it, and it goes on the
    // next collect step.
    if (c.delayBeforePlaceToPool > -1.0f) {
        c.IsPaused = true;
        c.CurrentDelay = c.delayBeforePlaceToPool;
        aNode.magnetable->isAvail = false;
        return;
    }
    Remove(aNode);
}

void MagnetSystem::ReportRefused(Inventory& aInventory, const ThingPreset* aPreset) {
    const platform::Ref<Inventory> ref(&aInventory);
    // The preset plays no part in the check, so a second kind of thing refused by the same
    // inventory is not reported.
    if (std::find(_reportedFull.begin(), _reportedFull.end(), ref) != _reportedFull.end()) return;
    _reportedFull.push_back(ref);
    moxwork::utils::A::Warning("The inventory of `" + aInventory.gameObject()->name() + "` takes no more `" +
                                   aPreset->name() + "`: the pick-up stays on the ground.",
                               "[MagnetSystem]", &aInventory);
}

void MagnetSystem::Remove(MagnetableNode& aNode) {
    // Object and entity are read out of the node first, since the pool step still needs the object
    // once the node is gone.
    platform::GameObject* object = aNode.collectable->gameObject();
    moxwork::core::MoxEntity* entity = aNode.Entity;
    // The node goes with the entity: nothing of it may be read after this line.
    if (entity && entity->IsAddedToEngine()) MoxEngine::RemoveEntity(entity);
    auto* poolable = object->GetComponent<moxwork::pools::MoxPoolable>();
    if (poolable && poolable->Pool()) {
        poolable->ReturnToPool();
    } else {
        object->SetActive(false);
    }
}

// Paused pick-ups are removed too, without waiting for their countdown.
void MagnetSystem::Cleanup() {
    if (!_pickups) return;
    for (int p = _pickups->Count() - 1; p >= 0; --p) {
        if (p >= _pickups->Count()) continue;
        Remove(*(*_pickups)[p]);
    }
}

}  // namespace quarrow
