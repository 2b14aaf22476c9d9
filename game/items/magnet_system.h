#pragma once
// MagnetSystem: pulls pick-ups towards the magnets and takes them in (a system of the Gameplay
// scenario). Every frame, for each active magnet (from the last node to the first) and each pick-up
// (likewise): first the pull step, then, for pick-ups that collect themselves, the collect step.
//
//   pull:    a pick-up that is active, available, past its delay and within magnetRadius of the magnet's
//            point is moved clamp01(frame time x 6) of the way there (its colliders turned into
//            triggers); on the next frame it is let go (colliders solid again), then pulled again, so it
//            hops in while gravity still acts on it.
//   collect: within hitRadius the pick-up's preset goes into the magnet's inventory (one unit, through
//            Pickup, so the backpack grows), with the pick-up's sound and effect; it then vanishes, or
//            stays visible for its delayBeforePlaceToPool first. A unit the inventory refuses (a full
//            inventory) stays on the ground, reported once per inventory.
//
// At the scenario's clean-up every pick-up leaves the engine and goes back to its pool.

#include <vector>

#include "framework/core/mox_node_list.h"
#include "framework/core/system_interfaces.h"
#include "game/items/magnet.h"
#include "platform/core/ref.h"

namespace quarrow {

class MagnetSystem : public moxwork::core::ISystem,
                     public moxwork::core::IExecuteSystem,
                     public moxwork::core::ICleanupSystem {
public:
    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override;
    void Cleanup() override;

    // Takes a pick-up out of the engine and back to its pool (or deactivates one that no pool made).
    static void Remove(MagnetableNode& aNode);
    // Pick-ups in the engine that are still to be collected.
    int LyingCount() const;

private:
    void Pull(const platform::Vector3& aPoint, const Magnet& aMagnet, MagnetableNode& aNode, float aFrame);
    void Collect(const platform::Vector3& aPoint, const Magnet& aMagnet, Inventory& aInventory,
                 MagnetableNode& aNode, float aFrame);
    void ReportRefused(Inventory& aInventory, const ThingPreset* aPreset);

    moxwork::core::MoxNodeList<MagnetNode>* _magnets = nullptr;
    moxwork::core::MoxNodeList<MagnetableNode>* _pickups = nullptr;
    std::vector<platform::Ref<Inventory>> _reportedFull;
};

}  // namespace quarrow
