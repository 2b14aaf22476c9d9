#pragma once
// Rail: one tile of the railroad: its track points along the tile (local), whether it may end the track
// (lastTile) or joins itself to the track automatically (wildTile), and its build animation. World points
// are the tile's position plus the local point turned by the tile's rotation.

#include <vector>

#include "framework/core/mox_node.h"
#include "platform/core/animation_curve.h"
#include "platform/core/fields.h"
#include "platform/core/game_object.h"
#include "platform/tween/tween.h"

namespace quarrow {

class Rail : public platform::Component {
    QUARROW_TYPE(Rail, platform::Component)
public:
    std::vector<platform::Vector3> points;
    // Editor only.
    std::vector<platform::Vector3> editPoints;
    bool lastTile = false;
    bool wildTile = false;
    platform::AnimationCurve buildCurve;

    static void DeclareFields(platform::Fields<Rail>& f) {
        f.Add("points", &Rail::points);
        f.Add("editPoints", &Rail::editPoints);
        f.Add("lastTile", &Rail::lastTile);
        f.Add("wildTile", &Rail::wildTile);
        f.Add("buildCurve", &Rail::buildCurve);
    }

    int Count() const { return static_cast<int>(points.size()); }
    platform::Vector3 Item(int aIndex) const;
    platform::Vector3 First() const { return Item(0); }
    platform::Vector3 Last() const { return Item(Count() - 1); }
    platform::Vector3 Position() const { return transform()->position(); }

    // Scales in from nothing in 0.5 s (buildCurve) with the Build effect 0.3 above the tile, if any.
    void BuildAnimation();

protected:
    void OnFreeing() override { _tweenScale.Kill(); }

private:
    platform::Tween _tweenScale;
};

struct RailNode : moxwork::core::MoxNode {
    Rail* rail = nullptr;
    static void DeclareSlots(moxwork::core::NodeSlots<RailNode>& aSlots) { aSlots.Add(&RailNode::rail); }
};

}  // namespace quarrow
