#pragma once
// TweenSequence: tweens and callbacks laid out on one timeline and played as one tween.
//
//   auto s = tween::Sequence();
//   s.Append(fadeIn).Join(moveUp)          // both from 0
//    .AppendInterval(0.5f)
//    .Append(fadeOut)                      // after the interval
//    .AppendCallback([this] { Done(); });
//
// Build a sequence in the frame you create it, before the manager's next Update: tweens can only be
// added while neither they nor the sequence have started. Added tweens stop playing on their own: the
// sequence's clock, delay, pause and time choice drive them, and a member whose linked target is freed
// is skipped from then on. Their eases, loops and callbacks still apply; their completion callback runs
// each time the sequence's forward play reaches their end. Sequences do not nest.
//
// Loops: restart loops put the tweens back to their start values (last added first) and play again;
// yoyo loops play the timeline backwards on odd loops. Callbacks run when forward play passes them.

#include "platform/tween/tween.h"

namespace platform {

class TweenSequence : public FluentTween<TweenSequence> {
public:
    TweenSequence() = default;

    // At the current end of the timeline.
    TweenSequence& Append(const Tween& aTween);
    // At the same time as the tween added last (by Append, Join or Insert); at 0 when there is none.
    TweenSequence& Join(const Tween& aTween);
    // At aTime seconds into the timeline (the timeline grows to hold it).
    TweenSequence& Insert(float aTime, const Tween& aTween);
    // Lengthens the timeline by aSeconds of nothing.
    TweenSequence& AppendInterval(float aSeconds);
    // A callback at the current end of the timeline, or at aTime.
    template <class F>
    TweenSequence& AppendCallback(F&& aCallback) {
        AddCallback(-1.0f, TweenCallback(std::forward<F>(aCallback)));
        return *this;
    }
    template <class F>
    TweenSequence& InsertCallback(float aTime, F&& aCallback) {
        AddCallback(aTime < 0.0f ? 0.0f : aTime, TweenCallback(std::forward<F>(aCallback)));
        return *this;
    }

    // The same sequence as a plain handle, to keep in a Tween field.
    operator Tween() const { return Tween(_ref); }

private:
    friend class TweenManager;
    explicit TweenSequence(detail::TweenRef aRef) : FluentTween(aRef) {}
    void AddTween(int aPlacement, float aTime, const Tween& aTween);
    void AddCallback(float aTime, TweenCallback&& aCallback);
};

}  // namespace platform
