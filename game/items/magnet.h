#pragma once
// Magnet: what pulls pick-ups lying near the hero into the hero's inventory. It pulls from `offset`
// above the entity (within magnetRadius) and takes in what comes within hitRadius of that point.
// A magnet needs an Inventory on its object to put things in; one without is reported once and pulls
// nothing, so no pick-up is taken in and lost.

#include "framework/core/mox_node.h"
#include "game/items/collectable.h"
#include "game/items/inventory.h"
#include "platform/core/math.h"

namespace quarrow {

class Magnet : public platform::Component {
    QUARROW_TYPE(Magnet, platform::Component)
public:
    platform::Vector3 offset{0.0f, 0.5f, 0.0f};
    float magnetRadius = 1.0f;
    float hitRadius = 0.5f;
    bool isActive = true;

    static void DeclareFields(platform::Fields<Magnet>& f) {
        f.Add("offset", &Magnet::offset);
        f.Add("magnetRadius", &Magnet::magnetRadius);
        f.Add("hitRadius", &Magnet::hitRadius);
        f.Add("isActive", &Magnet::isActive);
    }

    // The point pick-ups are pulled to.
    platform::Vector3 Point() const { return transform()->position() + offset; }

    void Start() override;
};

struct MagnetNode : moxwork::core::MoxNode {
    Magnet* magnet = nullptr;
    Inventory* inventory = nullptr;
    static void DeclareSlots(moxwork::core::NodeSlots<MagnetNode>& aSlots) {
        aSlots.Add(&MagnetNode::magnet);
        aSlots.Add(&MagnetNode::inventory);
    }
};

struct MagnetableNode : moxwork::core::MoxNode {
    Magnetable* magnetable = nullptr;
    Collectable* collectable = nullptr;
    static void DeclareSlots(moxwork::core::NodeSlots<MagnetableNode>& aSlots) {
        aSlots.Add(&MagnetableNode::magnetable);
        aSlots.Add(&MagnetableNode::collectable);
    }
};

}  // namespace quarrow
