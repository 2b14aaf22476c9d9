#pragma once
// FlyingCoinsController: bursts reward coins out of a point of the screen and flies them to a target
// (the debriefing's reward into the HUD's cash bar). The coins are made ahead from the view's templates
// and reused; a burst larger than the pool makes more from the first template.
//
//   coins->SpawnCoins(15, from, to)->OnComplete([this] { Collected(); });
//
// EventCoinSpawn is raised as each coin starts its burst, EventCoinCollect as each arrives; the
// completion callback runs once when the last of the burst has arrived, and also for a burst of no
// coins at all (on the next frame), so a caller waiting for it never waits for ever.

#include <functional>
#include <vector>

#include "framework/core/mox_node.h"
#include "framework/core/mox_node_list.h"
#include "framework/core/system_interfaces.h"
#include "game/ui/flying_coin.h"
#include "game/ui/flying_coins_view.h"
#include "game/ui/screen_controller.h"
#include "platform/core/event.h"

namespace quarrow {

using FlyingCoinNode = moxwork::core::MoxNodeOf<FlyingCoin>;

class FlyingCoinsController : public ScreenController<FlyingCoinsView>, public moxwork::core::IExecuteSystem {
public:
    platform::Event<> EventCoinSpawn;
    platform::Event<> EventCoinCollect;

    // Show and hide do nothing: the layer is always there.
    void Show() override {}
    void Hide() override {}

    // aAmount coins from aStart to aTarget, both in the view's UI space. The count in flight becomes
    // aAmount (not added to).
    FlyingCoinsController* SpawnCoins(int aAmount, const platform::Vector3& aStart,
                                      const platform::Vector3& aTarget);
    // The same from a world point (through the main camera).
    FlyingCoinsController* SpawnCoinsWorld(int aAmount, const platform::Vector3& aWorldStart,
                                           const platform::Vector3& aTarget);
    // Replaces the one-shot completion callback.
    FlyingCoinsController* OnComplete(std::function<void()> aCallback);

    int CoinsInFlight() const { return _inFlight; }
    int PoolSize() const { return static_cast<int>(_pool.size()); }
    const std::vector<platform::Ref<FlyingCoin>>& Pool() const { return _pool; }

    void Execute() override;

protected:
    bool StartsActive() const override { return true; }
    int PlaceholderDepth() const override { return 600; }
    void Setup() override;
    void Teardown() override;

private:
    FlyingCoin* MakeCoin(const platform::Template& aTemplate);
    FlyingCoin* TakeFree();
    void Complete();

    std::vector<platform::Ref<FlyingCoin>> _pool;
    moxwork::core::MoxNodeList<FlyingCoinNode>* _nodes = nullptr;
    platform::Callback<> _complete;
    int _inFlight = 0;
    // A burst was started whose completion has not been given yet.
    bool _awaiting = false;
};

}  // namespace quarrow
