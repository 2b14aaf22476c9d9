#pragma once
// VisualStateSystem: shows the damage stages of resource objects (a system of the Gameplay scenario).
// Every frame, for each object (from the last node to the first), when its health has changed:
//
//   - the stage is floor(value / total x stages), clamped (0 at or below zero health);
//   - the first evaluation snaps the stage's piece into place (no effect, sound or drop);
//   - a later change slides the stage's piece to its place over `duration` along `curve`, plays the
//     effect `StateChanged` at the piece (+ effectOffset) and the sound `StateChanged` at the object, and
//     throws one unit of the first loot entry, with chance 0.75, through a pooled dropper.
//
// When the slide of stage 0 ends, a dropper spills everything left in the object's inventory (unless its
// dropLoot is cleared), the object goes inactive and leaves the engine, and its action list runs. With no
// dropper to be had the object waits at stage 0 until one is free, so its loot is never lost.

#include "framework/core/mox_node_list.h"
#include "framework/core/system_interfaces.h"
#include "game/items/visual_state.h"

namespace quarrow {

class Inventory;

class VisualStateSystem : public moxwork::core::ISystem, public moxwork::core::IExecuteSystem {
public:
    void AddedToEngine() override;
    void RemovedFromEngine() override { _nodes = nullptr; }
    void Execute() override;

    // One object's frame (what Execute does for each).
    static void Step(VisualStateNode& aNode, float aFrame);

private:
    static void ChangeStage(VisualStateNode& aNode, int aStage);
    // One unit of the first loot entry into a dropper at the effect point.
    static void DropOne(VisualStateNode& aNode);
    // Spills the rest, removes the object and runs its action list; false (nothing done) while no
    // dropper can be had for loot that must come out.
    static bool Finish(VisualStateNode& aNode);
    // The object's wiring that runs once it is gone (its action list, run at once with it as caller).
    static void RunActionList(platform::GameObject& aObject);

    moxwork::core::MoxNodeList<VisualStateNode>* _nodes = nullptr;
};

}  // namespace quarrow
