#pragma once
// Health: how much an entity can take and what its own hits deal. Writing a different Value raises
// EventHealthChanged (the health, then the previous value); writing the same value does nothing.
// EliminateSystem refills it whenever its entity joins the engine; nothing here removes an entity at
// zero (what a resource object does then is its visual state's business).

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/fields.h"
#include "platform/core/math.h"

namespace quarrow {

class Health : public platform::Component {
    QUARROW_TYPE(Health, platform::Component)
public:
    // The full value.
    float health = 2.0f;
    // What one hit of this entity deals.
    float damage = 1.0f;

    // The full value as last reset, and whether hits leave the value alone.
    float Total = 0.0f;
    bool Immortal = false;
    // Where the last hit landed (world).
    platform::Vector3 ImpactPoint{0.0f};

    // (this health, the previous value)
    platform::Event<Health*, float> EventHealthChanged;

    static void DeclareFields(platform::Fields<Health>& f) {
        f.Add("health", &Health::health);
        f.Add("damage", &Health::damage);
    }

    float Value() const { return _value; }
    void SetValue(float aValue);
    // Value and Total back to the full value.
    void Reset();
    // Value over Total, 0 when Total is not positive.
    float Fraction() const { return Total > 0.0f ? _value / Total : 0.0f; }

    void Awake() override;

private:
    float _value = 0.0f;
};

}  // namespace quarrow
