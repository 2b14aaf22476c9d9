#pragma once
// MoxPoolable: the component every pooled template carries. Get activates an instance and
// ReturnToPool deactivates it again; nothing is created or destroyed during play.

#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace moxwork::pools {

class MoxPoolContainer;

class MoxPoolable : public platform::Component {
    QUARROW_TYPE(MoxPoolable, platform::Component)
public:
    platform::Event<> EventExtractedFromPool;
    platform::Event<> EventPlacedToPool;
    // For listeners; the pool itself never raises it.
    platform::Event<> EventReturnedToPool;

    // The pool it belongs to, or null for an object no pool made.
    MoxPoolContainer* Pool() const { return _pool.Get(); }
    // Whether it waits in its pool (between a return and the next take).
    bool IsInPool() const { return _isInPool; }
    void SetPool(MoxPoolContainer* aPool);

    // Puts it back into its pool; a second return before the next take is ignored and reported (it
    // would put one instance into the pool twice, so that two takes hand out the same object).
    MoxPoolable* ReturnToPool();
    MoxPoolable* OnExtracted(std::function<void()> aCallback);
    MoxPoolable* OnReturned(std::function<void()> aCallback);

    // The pool's steps: callbacks, event, then activity.
    void ExtractedFromPool();
    void ReturnedToPool();

    void OnDestroy() override;

private:
    platform::Callback<> _extractedCallback;
    platform::Callback<> _returnedCallback;
    platform::Ref<MoxPoolContainer> _pool;
    bool _isInPool = false;
};

}  // namespace moxwork::pools
