#pragma once
// ITriggerListener: implemented by components that want to hear about trigger overlaps.
//
//   class Pad : public platform::Component, public platform::ITriggerListener {
//       void OnTriggerEnter(platform::Collider& aOther) override { ... }
//   };
//
// Reports go to every listener component on the objects of both colliders of a pair (and on the object
// of a rigid body whose child collider is involved), whether or not that component is enabled; aOther
// is the collider on the other side: its object, tag, layer and isTrigger are all at hand. A pair is
// reported when at least one side is a trigger and at least one side moves with a rigid body.
//
// An exit is reported for every enter: also when either collider is disabled, deactivated or destroyed
// while the pair touches, at that moment, so counters of what is inside cannot leak.

namespace platform {

class Collider;

class ITriggerListener {
public:
    virtual ~ITriggerListener() = default;
    virtual void OnTriggerEnter(Collider& /*aOther*/) {}
    virtual void OnTriggerExit(Collider& /*aOther*/) {}
};

}  // namespace platform
