/*
 * Shows short texts at world points using a fixed pool of labels sorted by kind. Each SpawnLabel
 * asks Find for a label, sets its text or number and passes it to Spawn, which places it, puts its
 * entity in the engine and starts its life. Execute lifts the labels in the node list, hides those
 * whose time is up and takes out the ones that have finished fading. The pool is filled only in
 * Setup, so a kind with no label to give yields null.
 */
#include "game//ui/flying_labels_controller.h"
#include "platform/core/game_object.h"

#include <cmath>

#include "framework/core/mox_engine.h"
#include "framework/core/mox_entity.h"
#include "framework/utils/a.h"
#include "game/ui/world_to_ui.h"
#include "platform/assets/instantiate.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace quarrow {

using moxwork::core::MoxEngine;

void FlyingLabelsController::Setup() {
    _nodes = MoxEngine::GetNodes<FlyingLabelNode>();
    for (const FlyingLabelsView::LabelItem& item : View()->labels) {
        for (int i = 0; i < item.quantity && item.template_; ++i) {
            platform::GameObject* go = platform::Instantiate(item.template_, View()->transform());
            // A failed copy ends this item, so a bad template warns once and not once per copy.
            if (!go) break;
            FlyingLabel* label = go->GetComponent<FlyingLabel>();
            if (!label) {
                moxwork::utils::A::Warning(
                    "The label template `" + item.template_.name() + "` has no FlyingLabel.",
                    "[FlyingLabelsController]", go);
                platform::Destroy(go);
                break;
            }
            if (!go->GetComponent<moxwork::core::MoxEntity>()) go->AddComponent<moxwork::core::MoxEntity>();
            // The item's kind replaces the template's own, so one template can serve several
            // kinds.
            label->kind = item.kind;
            // Switched off directly, not through Hide: a new label already starts free and
            // invisible, which is what Find looks for.
            label->SetActive(false);
            _pool.push_back(label);
        }
    }
}

void FlyingLabelsController::Teardown() {
    for (const platform::Ref<FlyingLabel>& label : _pool) {
        if (!label) continue;
        if (moxwork::core::MoxEntity* e = label->Entity(); e && e->IsAddedToEngine())
            MoxEngine::RemoveEntity(e);
        platform::Destroy(label->gameObject());
    }
    _pool.clear();
    _nodes = nullptr;
}

FlyingLabel* FlyingLabelsController::Find(std::string_view aKind, const platform::Vector3& aWorldPosition,
                                          bool& aNear) {
    aNear = false;
    for (const platform::Ref<FlyingLabel>& label : _pool) {
        // Visible includes labels that are fading out, so one of those can still be merged into
        // and shown again.
        if (!label || !label->IsVisible() || label->kind != aKind) continue;
        const platform::Vector3& p = label->WorldPosition();
        const float dx = p.x - aWorldPosition.x;
        const float dy = p.y - aWorldPosition.y;
        // Offsets of 0.5 and 0.5 give about 0.71 and merge; 0.6 and 0.6 give about 0.85 and do
        // not. Height on z is ignored, and the first match in pool order wins, not the closest.
        if (std::sqrt(dx * dx + dy * dy) < kMergeDistance) {
            aNear = true;
            return label.Get();
        }
    }
    for (const platform::Ref<FlyingLabel>& label : _pool) {
        // Both flags are needed: a label in its fade out is free but still visible, and must not
        // be moved to a distant point.
        if (label && label->IsFree() && !label->IsVisible() && label->kind == aKind) return label.Get();
    }
    moxwork::utils::A::Warning("Can't spawn label `" + std::string(aKind) + "`", "[FlyingLabelsController]");
    return nullptr;
}

void FlyingLabelsController::Spawn(FlyingLabel* aLabel, const platform::Vector3& aWorldPosition) {
    // Read before Show, which sets the flag.
    const bool wasVisible = aLabel->IsVisible();
    // Keeps the spawn point. Execute moves only the local position, so merging is measured from
    // here however far the label has risen.
    aLabel->SetWorldPosition(aWorldPosition);
    aLabel->transform()->SetLocalPosition(WorldToUi::Convert(aWorldPosition));
    aLabel->SetActive(true);
    if (!wasVisible) {
        // A label whose fade has just ended may still have its entity in the engine until the next
        // Execute, hence the second check.
        if (moxwork::core::MoxEntity* e = aLabel->Entity(); e && !e->IsAddedToEngine())
            MoxEngine::AddEntity(e);
    }
    aLabel->Show();
}

FlyingLabel* FlyingLabelsController::SpawnLabel(std::string_view aText,
                                                const platform::Vector3& aWorldPosition,
                                                std::string_view aKind) {
    bool near = false;
    FlyingLabel* label = Find(aKind, aWorldPosition, near);
    if (!label) return nullptr;
    label->SetText(aText);
    Spawn(label, aWorldPosition);
    return label;
}

FlyingLabel* FlyingLabelsController::SpawnLabel(std::string_view aText,
                                                const platform::Vector3& aWorldPosition, LabelKind aKind) {
    // The enum's name is the key, so LabelKind::Coin finds labels whose item kind is "Coin".
    return SpawnLabel(aText, aWorldPosition, platform::EnumToName(aKind));
}

FlyingLabel* FlyingLabelsController::SpawnLabel(int aValue, const platform::Vector3& aWorldPosition,
                                                std::string_view aKind, ValueMode aMode) {
    bool near = false;
    FlyingLabel* label = Find(aKind, aWorldPosition, near);
    if (!label) return nullptr;
    // Adding 2 to a near label that holds 3 gives 5, and Replace gives 2. A label reused from the
    // pool also starts at 2, whatever number it held before.
    label->SetValue(near && aMode == ValueMode::Add ? label->Value() + aValue : aValue);
    Spawn(label, aWorldPosition);
    return label;
}

FlyingLabel* FlyingLabelsController::SpawnLabel(int aValue, const platform::Vector3& aWorldPosition,
                                                LabelKind aKind, ValueMode aMode) {
    return SpawnLabel(aValue, aWorldPosition, platform::EnumToName(aKind), aMode);
}

int FlyingLabelsController::VisibleCount() const {
    int n = 0;
    for (const platform::Ref<FlyingLabel>& label : _pool)
        n += label && label->IsVisible() ? 1 : 0;
    return n;
}

void FlyingLabelsController::Execute() {
    if (!_nodes) return;
    const float dt = platform::Time::deltaTime();
    for (int i = _nodes->Count() - 1; i >= 0; --i) {
        if (i >= _nodes->Count()) continue;
        FlyingLabel* label = (*_nodes)[i]->Component1();
        if (!label) continue;
        platform::Transform* t = label->transform();
        // At the default speed of 10, a frame of 0.02 s lifts the label by 0.2. It goes on rising
        // while it fades out.
        t->SetLocalPosition(t->localPosition() + platform::Vector3(0.0f, dt * label->flyingSpeed, 0.0f));
        label->SetLifeTime(label->LifeTime() - dt);
        // Hide sets the free flag, so the fade out is started once although the life time keeps
        // falling below zero.
        if (label->LifeTime() <= 0.0f && !label->IsFree()) label->Hide();
        if (label->IsFree() && !label->IsVisible()) {
            if (moxwork::core::MoxEntity* e = label->Entity()) MoxEngine::RemoveEntity(e);
        }
    }
}

}  // namespace quarrow
