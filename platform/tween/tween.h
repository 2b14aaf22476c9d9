#pragma once
// Tween: a handle to one running tween (or sequence) of a TweenManager.
//
//   _tweenAlpha.Kill();
//   _tweenAlpha = tween::To([this] { return Alpha(); }, [this](float aValue) { SetAlpha(aValue); }, 1.0f,
//   0.25f)
//                     .SetEase(Ease::OutCubic)
//                     .SetDelay(aDelay)
//                     .SetLink(this)
//                     .OnComplete([this] { Finished(); });
//
// Handles are small values, safe to keep in fields for as long as you like: they are generation-checked,
// so a handle whose tween has finished (even if its pool slot now runs another tween) reads as dead and
// every operation on it does nothing. A default handle is dead.
//
// The fluent setters may be called at any time; timing changes (delay, loops) on a tween that is inside
// a sequence are refused, because the sequence has placed it already.

#include <cstdint>
#include <utility>

#include "platform/core/animation_curve.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/tween/ease.h"
#include "platform/tween/inline_function.h"

namespace platform {

class TweenManager;

enum class LoopType : int {
    // Every loop plays from the start again.
    Restart = 0,
    // Loops alternate forward and backward (the backward legs play the eased curve in reverse).
    Yoyo = 1,
};

using TweenCallback = InlineFunction<void()>;

namespace detail {
// Where a handle points: a pool slot and its generation, in a manager and that manager's incarnation.
struct TweenRef {
    uint32_t index = 0;
    uint32_t generation = 0;
    uint32_t manager = 0;
    uint32_t managerSerial = 0;
    bool operator==(const TweenRef&) const = default;
};
}  // namespace detail

// What every tween handle can do; the fluent part lives in FluentTween so that the setters of a
// sequence return a sequence.
class TweenHandle {
public:
    // True from creation until the tween finishes or is killed (or its linked target is freed).
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;
    // Seconds of one loop (a sequence: of its whole timeline), without the delay; 0 when dead.
    float Duration() const;
    // Seconds this tween has run, its delay included; 0 when dead.
    float Elapsed() const;

    // Stops the tween. Without aComplete nothing more happens: the setter and the callbacks are never
    // called again. With aComplete the tween first jumps to its end (the end of its last loop; an
    // endless tween finishes the loop it is in), calls its update callback and then its completion
    // callback, exactly once. A dead handle, or a tween already completing, is left alone.
    void Kill(bool aComplete = false);
    // Kill(true).
    void Complete() { Kill(true); }

    bool operator==(const TweenHandle& aOther) const { return _ref == aOther._ref; }

protected:
    TweenHandle() = default;
    explicit TweenHandle(detail::TweenRef aRef) : _ref(aRef) {}

    void DoPause(bool aPaused);
    void DoSetDelay(float aSeconds);
    void DoSetLoops(int aLoops, LoopType aType);
    void DoSetUnscaled(bool aUnscaled);
    void DoSetId(uint64_t aId);
    void DoSetLink(const Ref<Object>& aTarget);
    void DoOnComplete(TweenCallback&& aCallback);
    void DoOnUpdate(TweenCallback&& aCallback);
    void DoSetEase(Ease aEase, const EaseOptions& aOptions);
    void DoSetEase(const AnimationCurve& aCurve);

    friend class TweenManager;
    detail::TweenRef _ref;
};

template <class Self>
class FluentTween : public TweenHandle {
public:
    // Stops advancing until Play(); a paused tween still completes when killed with aComplete.
    Self& Pause() {
        DoPause(true);
        return Me();
    }
    Self& Play() {
        DoPause(false);
        return Me();
    }
    // Seconds to wait before the tween starts moving (only before its first loop). A "to" tween reads
    // its start value when the delay is over.
    Self& SetDelay(float aSeconds) {
        DoSetDelay(aSeconds);
        return Me();
    }
    // aLoops plays in all; -1 loops forever; 0 counts as 1.
    Self& SetLoops(int aLoops, LoopType aType = LoopType::Restart) {
        DoSetLoops(aLoops, aType);
        return Me();
    }
    // Advance by the unscaled frame time (runs on while the game's time scale is 0).
    Self& SetUnscaled(bool aUnscaled = true) {
        DoSetUnscaled(aUnscaled);
        return Me();
    }
    // Any number the owner likes; TweenManager::KillById finds tweens by it.
    Self& SetId(uint64_t aId) {
        DoSetId(aId);
        return Me();
    }
    // Ties the tween to a scene object: once the object is freed the tween is dropped without calling
    // its setter or its callbacks again. TweenManager::KillByTarget finds tweens by it.
    Self& SetLink(const Ref<Object>& aTarget) {
        DoSetLink(aTarget);
        return Me();
    }
    // The one completion callback (replacing an earlier one); it runs once, when the tween finishes or
    // is killed with aComplete.
    template <class F>
    Self& OnComplete(F&& aCallback) {
        DoOnComplete(TweenCallback(std::forward<F>(aCallback)));
        return Me();
    }
    // Runs after every step that moved the value (not while waiting out the delay).
    template <class F>
    Self& OnUpdate(F&& aCallback) {
        DoOnUpdate(TweenCallback(std::forward<F>(aCallback)));
        return Me();
    }

protected:
    FluentTween() = default;
    explicit FluentTween(detail::TweenRef aRef) : TweenHandle(aRef) {}

private:
    Self& Me() { return static_cast<Self&>(*this); }
};

class Tween : public FluentTween<Tween> {
public:
    Tween() = default;

    // A Penner ease; the manager's default ease (OutQuad unless changed) applies until one is set.
    Tween& SetEase(Ease aEase) {
        DoSetEase(aEase, EaseOptions{});
        return *this;
    }
    // Back: aOvershootOrAmplitude is the overshoot. Elastic: it is the amplitude, and aPeriod the
    // period (0: the classic one).
    Tween& SetEase(Ease aEase, float aOvershootOrAmplitude, float aPeriod = 0.0f) {
        EaseOptions o;
        o.overshoot = aOvershootOrAmplitude;
        o.amplitude = aOvershootOrAmplitude;
        o.period = aPeriod;
        DoSetEase(aEase, o);
        return *this;
    }
    // An authored curve as the ease: the tween's progress 0..1 runs across the curve's keys from the
    // first key's time to the last's, and the curve's value is the blend factor (so a curve that rises
    // and falls makes the value go out and come back). An empty curve counts as linear. The curve is
    // shared, not copied: setting it never allocates.
    Tween& SetEase(const AnimationCurve& aCurve) {
        DoSetEase(aCurve);
        return *this;
    }

private:
    friend class TweenManager;
    friend class TweenSequence;
    explicit Tween(detail::TweenRef aRef) : FluentTween(aRef) {}
};

}  // namespace platform
