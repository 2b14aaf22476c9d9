#pragma once
// HealthBarController: a pool of small health bars that follow world points (a HealthBarFollower on
// the owner keeps its bar placed and filled). Bars are handed out by index and reused once released.
//
//   int bar = bars->RequestBar(HealthBarKind::Enemy);
//   bars->UpdateBarWorld(bar, 0.5f, owner->position() + Vector3(0, 2.3f, 0));
//   bars->ReleaseBar(bar);

#include "game/ui/health_bar_view.h"
#include "game/ui/screen_controller.h"

namespace quarrow {

class HealthBarController : public ScreenController<HealthBarView> {
public:
    // Fades the layer in (0.25 s) / out (0.25 s, then off).
    void Show() override;
    void Hide() override;

    // The index of a bar of that kind: the first inactive one (switched on), else a new one.
    int RequestBar(HealthBarKind aKind);
    // Switches the bar off for reuse; an index outside the pool does nothing.
    void ReleaseBar(int aIndex);
    void SetPosition(int aIndex, const platform::Vector3& aUiPosition);
    void SetPositionWorld(int aIndex, const platform::Vector3& aWorldPosition);
    // Places the bar and, when the value differs from its own, sets it.
    void UpdateBar(int aIndex, float aValue, const platform::Vector3& aUiPosition);
    void UpdateBarWorld(int aIndex, float aValue, const platform::Vector3& aWorldPosition);

    HealthBarItem* Bar(int aIndex) const;
    int BarCount() const;

protected:
    int PlaceholderDepth() const override { return 150; }
};

}  // namespace quarrow
