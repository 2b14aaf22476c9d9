#pragma once
// PooledInstant: what an instant effect and an instant sound share. Both are pooled one-shots that
// play once at a position and go back to their pool when done:
//
//   in pool -> taken (its entity joins the engine) -> playing -> stopped (by time or Stop)
//           -> returned by its system on the next frame (its entity leaves the engine)
//
// It sits next to a MoxPoolable and a MoxEntity on the pooled object and caches them, with its
// transform, when it wakes. The pooled template must therefore be authored active, so that every copy
// wakes (and hooks into its pool) as the pool creates it.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace platform {
class Transform;
}
namespace moxwork::core {
class MoxEntity;
}
namespace moxwork::pools {
class MoxPoolable;
}

namespace quarrow {

class PooledInstant : public platform::Component {
    QUARROW_TYPE(PooledInstant, platform::Component)
public:
    bool IsPlaying() const { return _isPlaying; }
    // Finished, waiting for its system to return it to its pool.
    bool IsStopped() const { return _isStopped; }
    // Seconds of play left.
    float Duration() const { return _duration; }
    void SetDuration(float aSeconds) { _duration = aSeconds; }
    // Its system clears the flag as it returns the object to its pool.
    void ClearStopped() { _isStopped = false; }

    // Ends the play at once (no-op when not playing).
    virtual void Stop() {}

    moxwork::pools::MoxPoolable* Poolable() const;
    moxwork::core::MoxEntity* Entity() const;

    void Awake() override;
    void OnDestroy() override;

protected:
    // After the entity has left the engine on the way back into the pool (not when the pool first
    // stores a new copy: that copy was never out).
    virtual void PlacedToPool() {}
    // The sender of this class's log messages ("[InstantEffect]").
    virtual const char* Sender() const { return "[PooledInstant]"; }

    platform::Ref<platform::Transform> _t;
    platform::Ref<moxwork::pools::MoxPoolable> _poolable;
    platform::Ref<moxwork::core::MoxEntity> _entity;
    bool _isPlaying = false;
    bool _isStopped = false;
    float _duration = 0.0f;

private:
    // Taken from the pool and not yet placed back.
    bool _isOut = false;
    void ExtractedFromPoolHandler();
    void PlacedToPoolHandler();
};

}  // namespace quarrow
