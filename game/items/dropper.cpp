/*
 * Chooses which loot a dropper will release and throws single units into the world as pick-ups.
 * CopyFrom fills the dropper's own inventory, and SelectThings then thins it group by group, so
 * the copy must come first. DropPosition, DropThing and GetRandomThingOf serve the later throws.
 * Both weighted draws lay the weights end to end, pick a random point along the total and take the
 * entry whose stretch holds it.
 */
#include "game/items/dropper.h"

#include <algorithm>
#include <cmath>

#include "framework/core/mox_engine.h"
#include "framework/core/mox_entity.h"
#include "framework/pools/mox_pool.h"
#include "framework/utils/a.h"
#include "framework/utils/mox_random.h"
#include "game/items/collectable.h"
#include "game/items/things_db.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"

namespace quarrow {

using moxwork::utils::A;
using moxwork::utils::MoxRandom;

namespace {
// Verbose editor lines are built only when they will be shown (a drop must not build text for nothing).
bool EditorVerbose() {
    return A::editorVerbosity == moxwork::utils::Verbosity::Verbose;
}

// Sources whose loot groups were reported as weightless, so each is named once.
std::vector<std::string>& ReportedWeightless() {
    // One list serves all droppers for the whole run, so a second dropper from a source of the
    // same name stays silent, even for another group.
    static std::vector<std::string> names;
    return names;
}
}  // namespace

void Dropper::Awake() {
    _inventory = GetComponent<Inventory>();
    _selected.reserve(8);
}

std::string Dropper::SourceName() const {
    const platform::GameObject* source = Source.Get();
    return source ? source->name() : gameObject()->name();
}

Dropper* Dropper::CopyFrom(const Inventory& aInventory) {
    if (Inventory* inventory = _inventory.Get()) inventory->CopyFrom(aInventory);
    return this;
}

Dropper* Dropper::SelectThings() {
    SelectItemsFrom(ThingGroup::Alpha);
    SelectItemsFrom(ThingGroup::Beta);
    SelectItemsFrom(ThingGroup::Gamma);
    return this;
}

void Dropper::SelectItemsFrom(ThingGroup aGroup) {
    Inventory* inventory = _inventory.Get();
    if (!inventory) return;
    _selected.clear();
    float total = 0.0f;
    for (const auto& entry : inventory->items) {
        if (entry->group != aGroup) continue;
        // The candidates are kept apart from the inventory because the removals at the end may
        // change its item list, which must not happen while that list is being walked.
        _selected.push_back(entry);
        total += entry->chance;
    }
    if (_selected.empty()) return;
    Inventory::Item* chosen = nullptr;
    if (total > 0.0f) {
        const float r = MoxRandom::Range(0.0f, total);
        float sum = 0.0f;
        for (const auto& entry : _selected) {
            // With chances 0.5, 0.3 and 0.2 and r at 0.6, the second entry is chosen, since 0.6
            // lies between 0.5 and 0.8. The upper bound is inclusive so that r equal to total
            // still finds the last entry.
            if (sum <= r && r <= sum + entry->chance) {
                chosen = entry.get();
                break;
            }
            sum += entry->chance;
        }
    } else {
        // Nothing in the group can come out: none is promoted to a sure drop.
        const std::string source = SourceName();
        auto& reported = ReportedWeightless();
        if (std::find(reported.begin(), reported.end(), source) == reported.end()) {
            reported.push_back(source);
            A::Warning("The loot group " + std::string(platform::EnumToName(aGroup)) + " of `" + source +
                           "` has no weight (its chances add up to 0): none of it is chosen.",
                       kSender, this);
        }
    }
    if (chosen) {
        // A chance of 1 makes DropSystem's later roll certain for this entry.
        chosen->chance = 1.0f;
        if (EditorVerbose()) {
            A::Editor::Verbose(
                "Select to drop: " + (chosen->preset ? chosen->preset->name() : std::string()) +
                    ", chance: " + std::to_string(chosen->chance),
                kSender, this);
        }
    }
    for (const auto& entry : _selected) {
        // With no weight in the group chosen is null, so every candidate loses a unit.
        if (entry.get() == chosen) continue;
        ThingPreset* preset = entry->preset.Get();
        inventory->Remove(preset, 1);
        if (EditorVerbose())
            A::Editor::Verbose("Removed: " + (preset ? preset->name() : std::string()), kSender, this);
    }
    _selected.clear();
}

Dropper* Dropper::FollowTo(platform::Transform* aTarget) {
    _follow = aTarget;
    return this;
}

Dropper* Dropper::Unfollow() {
    _follow = nullptr;
    return this;
}

platform::Vector3 Dropper::DropPosition() const {
    if (const platform::Transform* follow = _follow.Get()) return follow->position();
    return transform()->position();
}

moxwork::core::MoxEntity* Dropper::DropThing(ThingPreset* aPreset, const platform::Vector3& aPosition) {
    if (!aPreset) return nullptr;
    platform::Vector3 position = aPosition;
    // Only x and z are shifted, so units dropped from one spot don't start exactly on top of each
    // other while their height stays as given.
    position.x += MoxRandom::Range(-0.1f, 0.1f);
    position.z += MoxRandom::Range(-0.1f, 0.1f);
    const std::string& poolName = aPreset->playroom.template_.name();
    // The container is checked first, so Get is not called for an empty name or a pool that
    // doesn't exist.
    platform::GameObject* object = poolName.empty() || !moxwork::pools::MoxPool::GetContainer(poolName)
                                       ? nullptr
                                       : moxwork::pools::MoxPool::Get(poolName, position);
    if (!object) {
        A::Warning("Can't find the object in the Pool for `" + aPreset->name() + "` thing!", kSender);
        return nullptr;
    }
    const float angle = glm::radians(MoxRandom::Range(-180.0f, 180.0f));
    const ThingPreset::Playroom& playroom = aPreset->playroom;
    if (auto* body = object->GetComponent<platform::Rigidbody>()) {
        // The same f drives the upward and the sideways part, so the kick always rises at 45
        // degrees and only its heading and strength vary. A dropForce of 5 with randomness 1 gives
        // an f from 4 to 6.
        const float f =
            playroom.dropForce + MoxRandom::Range(-playroom.randomnessForce, playroom.randomnessForce);
        // A reused body may still carry motion from its last use, and the impulse would add to it.
        body->SetVelocity(platform::Vector3(0.0f));
        body->AddForce(platform::Vector3(f * std::cos(angle), f, f * std::sin(angle)),
                       platform::ForceMode::Impulse);
    }
    if (auto* collectable = object->GetComponent<Collectable>()) {
        if (CollectableAnimation* animation = collectable->collectableAnim.Get()) {
            animation->SpawnRotation =
                playroom.dropTorque + MoxRandom::Range(-playroom.randomnessTorque, playroom.randomnessTorque);
        }
    }
    // Clears whatever pull state the object kept from its previous use.
    if (auto* magnetable = object->GetComponent<Magnetable>()) magnetable->Spawn();
    auto* entity = object->GetComponent<moxwork::core::MoxEntity>();
    // A pooled object may still be registered, so it is added only when it is not.
    if (entity && !entity->IsAddedToEngine()) moxwork::core::MoxEngine::AddEntity(entity);
    return entity;
}

ThingPreset* Dropper::GetRandomThingOf(const ThingsDB& aDatabase, ThingKind aKind) {
    float total = 0.0f;
    for (const auto& ref : aDatabase.things) {
        if (const ThingPreset* p = ref.Get(); p && p->kind == aKind) total += p->RarityWeight();
    }
    // Covers both a database with no preset of this kind and one whose matching presets all weigh
    // nothing.
    if (total <= 0.0f) return nullptr;
    const float r = MoxRandom::Range(0.0f, total);
    float sum = 0.0f;
    for (const auto& ref : aDatabase.things) {
        ThingPreset* p = ref.Get();
        if (!p || p->kind != aKind) continue;
        const float w = p->RarityWeight();
        // With weights 60, 30 and 10 and r at 75, the second preset is returned, since 75 lies
        // from 60 up to 90. The upper bound is exclusive, so a preset of zero weight has an empty
        // stretch and is never drawn.
        if (sum <= r && r < sum + w) return p;
        sum += w;
    }
    return nullptr;
}

}  // namespace quarrow
