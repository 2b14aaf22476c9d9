#pragma once
// ITouchStick: what the screens ask of the touch stick (the character module's controller implements
// it): the lobby arms it with the one-shot first touch that starts play, starting play shows it, a
// restart or an end screen disables and hides it.
//
//   if (auto* stick = menu->GetController<ITouchStick>()) stick->SetEnable(true)->OnTouch(start);

#include <functional>

namespace quarrow {

class ITouchStick {
public:
    virtual ~ITouchStick() = default;
    // Disabling also resets the stick (no touch, no direction).
    virtual ITouchStick* SetEnable(bool aEnable) = 0;
    // Fades the ring and the knob in or out.
    virtual ITouchStick* SetVisible(bool aVisible) = 0;
    // The knob back in the centre, not touched.
    virtual ITouchStick* Reset() = 0;
    // One callback for the next touch (replacing an earlier one; null clears it).
    virtual ITouchStick* OnTouch(std::function<void()> aCallback) = 0;
};

}  // namespace quarrow
