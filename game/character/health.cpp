#include "game/character/health.h"

namespace quarrow {

void Health::Awake() {
    // A health that no engine ever registers still reads full; the refill on registration then changes
    // nothing.
    Total = health;
    _value = health;
}

void Health::SetValue(float aValue) {
    if (aValue == _value) return;
    const float previous = _value;
    _value = aValue;
    EventHealthChanged.Raise(this, previous);
}

void Health::Reset() {
    Total = health;
    SetValue(health);
}

}  // namespace quarrow
