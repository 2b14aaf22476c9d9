#pragma once
// Receives the clip events of the animator on its own object: a component implementing this hears
// every event the animator's updates pass over (footsteps, a swing's impact, an embedded sound), with
// its name, in the order they are raised and after the pose is written.
//
//   class Footsteps : public Component, public IAnimationEventReceiver {
//       void OnAnimationEvent(const AnimationEventInfo& aEvent) override {
//           if (aEvent.name == "Step") PlayStep();
//       }
//   };

#include "platform/animation/animation_event_info.h"

namespace platform {

class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEventInfo& aEvent) = 0;
};

}  // namespace platform
