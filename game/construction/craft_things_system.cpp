/*
 * Steps each workbench between idle and crafting: an idle bench compares its stock with its limit
 * at intervals, and a crafting one adds up frame time until the batch is due and goes into its
 * inventory.
 */
#include "game/construction/craft_things_system.h"

#include "framework/core/mox_engine.h"
#include "platform/core/time.h"

namespace quarrow {

using moxwork::core::MoxEngine;

void CraftThingsSystem::AddedToEngine() {
    _nodes = MoxEngine::GetNodes<CraftWorkbenchNode>();
}

void CraftThingsSystem::RemovedFromEngine() {
    _nodes = nullptr;
}

// Without a product the stock counts as 0, so such a bench matches whenever its limit is above 0.
bool CraftThingsSystem::Matches(const CraftWorkbenchNode& aNode) {
    const ThingPreset* product = aNode.workbench->Product();
    const int stock = product ? aNode.inventory->GetQuantityBy(product) : 0;
    return stock < aNode.workbench->limit;
}

void CraftThingsSystem::GiveBatch(CraftWorkbenchNode& aNode) {
    for (const ResourceAmount& r : aNode.workbench->result) {
        ThingPreset* preset = r.preset.Get();
        if (!preset) continue;
        for (int i = 0; i < r.quantity; ++i)
            aNode.inventory->Give(preset, 1, 1.0f);
    }
}

void CraftThingsSystem::Execute() {
    if (!_nodes) return;
    const double now = platform::Time::time();
    const float dt = platform::Time::deltaTime();
    for (int i = 0; i < _nodes->Count(); ++i) {
        CraftWorkbenchNode* node = (*_nodes)[i];
        CraftWorkbench* bench = node->workbench;
        if (bench->IsCrafting) {
            bench->CraftTime += dt;
            if (bench->CraftTime >= bench->craftDuration) {
                // Cleared before the units are given, so inventory listeners already see an idle
                // bench.
                bench->IsCrafting = false;
                GiveBatch(*node);
            }
        } else if (now - bench->CheckTime > kCheckInterval) {
            // CheckTime is not moved when a batch ends, so after a batch longer than the interval
            // the next check comes on the following frame.
            bench->CheckTime = now;
            if (Matches(*node)) {
                bench->IsCrafting = true;
                bench->CraftTime = 0.0f;
            }
        }
    }
}

}  // namespace quarrow
