#pragma once
// HealthBarFollower: puts a health bar over its object while it is hurt. The owner's health code tells
// it the health (SetHealth); the follower asks the HealthBarController for a bar the first time the
// health is below its maximum, keeps it worldOffset above the object every frame, and gives it back when
// the health is full again (or zero, with hideWhenEmpty), or when the object goes away.

#include "game/ui/health_bar_item.h"
#include "platform/core/component.h"
#include "platform/core/fields.h"

namespace quarrow {

class HealthBarFollower : public platform::Component {
    QUARROW_TYPE(HealthBarFollower, platform::Component)
public:
    HealthBarKind kind = HealthBarKind::Enemy;
    platform::Vector3 worldOffset{0.0f, 2.3f, 0.0f};
    bool hideWhenEmpty = true;

    static void DeclareFields(platform::Fields<HealthBarFollower>& f) {
        f.Add("kind", &HealthBarFollower::kind);
        f.Add("worldOffset", &HealthBarFollower::worldOffset);
        f.Add("hideWhenEmpty", &HealthBarFollower::hideWhenEmpty);
    }

    void SetHealth(float aValue, float aMax);
    // The bar's index in the controller, -1 while it has none.
    int BarIndex() const { return _bar; }

    void LateUpdate() override;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Release();

    int _bar = -1;
    float _fraction = 1.0f;
};

}  // namespace quarrow
