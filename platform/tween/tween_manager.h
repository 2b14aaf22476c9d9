#pragma once
// TweenManager: the pool that runs every tween, and the functions that start them.
//
// The runtime's main loop calls TweenManager::Current().Update(deltaTime, unscaledDeltaTime) once per
// frame, after the frame's other updates. Each running tween advances by one of the two (its
// SetUnscaled choice), in creation order, so a frame's results never depend on anything but what was
// started when. A tween started before a frame's Update advances in that Update; one started from a
// callback during Update first advances in the next.
//
// Starting a tween takes a slot from a pool whose size is set up front (constructor or Reserve); getters,
// setters and callbacks are stored inside the slot, so starting, updating and finishing tweens allocate
// nothing. When the pool runs out it grows (one warning each time) rather than drop an animation.
//
// Starting tweens: To reads the start value through the getter when the tween starts (after its
// delay); FromTo writes its start value through the setter at once and tweens from there; By tweens from
// the value read at the start by an offset. Values: float, Vector2, Vector3, Color and Quaternion
// (rotations take the shortest way). Every tween starts at once with the default ease.
//
// Callbacks may start and kill tweens freely, including the tween that is running them. A killed tween
// never calls its setter again.

#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/tween/tween.h"
#include "platform/tween/tween_sequence.h"
#include "platform/tween/tween_value.h"

namespace platform {

class TweenManager {
public:
    static constexpr int kDefaultCapacity = 256;

    explicit TweenManager(int aCapacity = kDefaultCapacity);
    // Drops every tween without calling anything; handles to them read as dead.
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The process-wide manager that the main loop updates and the tween:: functions below use.
    static TweenManager& Current();

    // Makes room for aCapacity tweens (sequences and their callbacks take one slot each) up front.
    void Reserve(int aCapacity);
    int Capacity() const { return static_cast<int>(_slotCount); }
    // Tweens and sequences running on their own (not those inside sequences).
    int ActiveCount() const { return static_cast<int>(_liveTop); }
    // Pool slots taken, sequence members included.
    int SlotsInUse() const { return static_cast<int>(_slotCount - _free.size()); }

    // Advances every running tween by aDeltaTime (scaled game time) or aUnscaledDeltaTime (tweens set
    // SetUnscaled). Negative times count as 0. Not re-entrant: a call from inside a tween callback is
    // refused.
    void Update(float aDeltaTime, float aUnscaledDeltaTime);

    // The ease of new tweens until they set their own: OutQuad at construction.
    Ease DefaultEase() const { return _defaultEase; }
    void SetDefaultEase(Ease aEase) { _defaultEase = aEase; }

    // Tweens the value from what aGetter reads at the start to aEnd over aDuration seconds.
    template <class G, class S, class T = std::decay_t<std::invoke_result_t<G&>>>
    requires Tweenable<T> && std::is_invocable_v<S&, const T&> Tween To(G aGetter, S aSetter,
                                                                        const std::type_identity_t<T>& aEnd,
                                                                        float aDuration) {
        return Create(TweenValueTraits<T>::kKind, Mode::To, Getter<T>(std::move(aGetter)),
                      Setter<T>(std::move(aSetter)), TweenValue{}, TweenValue::Of(aEnd), aDuration);
    }
    // Writes aFrom through aSetter now, then tweens to aTo.
    template <class T, class S>
    requires Tweenable<T> && std::is_invocable_v<S&, const T&> Tween
    FromTo(S aSetter, const T& aFrom, const std::type_identity_t<T>& aTo, float aDuration) {
        return Create(TweenValueTraits<T>::kKind, Mode::FromTo, TweenGetter(), Setter<T>(std::move(aSetter)),
                      TweenValue::Of(aFrom), TweenValue::Of(aTo), aDuration);
    }
    // Tweens from the value read at the start to that value plus aOffset.
    template <class G, class S, class T = std::decay_t<std::invoke_result_t<G&>>>
    requires AdditiveTweenable<T> && std::is_invocable_v<S&, const T&> Tween
    By(G aGetter, S aSetter, const std::type_identity_t<T>& aOffset, float aDuration) {
        return Create(TweenValueTraits<T>::kKind, Mode::By, Getter<T>(std::move(aGetter)),
                      Setter<T>(std::move(aSetter)), TweenValue{}, TweenValue::Of(aOffset), aDuration);
    }
    // An empty sequence, started at once (see TweenSequence).
    TweenSequence Sequence();

    // Kill (or complete, in creation order) every running tween, those with that id, or those linked to
    // that object; returns how many. Tweens started by their callbacks are not included.
    int KillAll(bool aComplete = false);
    int KillById(uint64_t aId, bool aComplete = false);
    int KillByTarget(const Object* aTarget, bool aComplete = false);
    int CountById(uint64_t aId) const;
    int CountByTarget(const Object* aTarget) const;

    // The pool slot behind a handle (internal).
    struct Slot;

private:
    friend class TweenHandle;
    friend class TweenSequence;
    struct Entry {
        uint32_t index;
        uint32_t generation;
    };
    enum class Mode : uint8_t { To, FromTo, By };

    template <class T, class G>
    static TweenGetter Getter(G&& aGetter) {
        return TweenGetter(
            [g = std::forward<G>(aGetter)]() mutable { return TweenValue::Of(static_cast<T>(g())); });
    }
    template <class T, class S>
    static TweenSetter Setter(S&& aSetter) {
        return TweenSetter(
            [s = std::forward<S>(aSetter)](const TweenValue& aValue) mutable { s(aValue.As<T>()); });
    }

    Tween Create(TweenValueKind aKind, Mode aMode, TweenGetter&& aGetter, TweenSetter&& aSetter,
                 const TweenValue& aStart, const TweenValue& aEnd, float aDuration);

    // Handles.
    static TweenManager* Resolve(const detail::TweenRef& aRef);
    template <class F>
    static void WithLive(const detail::TweenRef& aRef, F&& aDo);
    Slot* Live(const detail::TweenRef& aRef);
    detail::TweenRef RefOf(uint32_t aIndex) const;
    void KillRef(const detail::TweenRef& aRef, bool aComplete);
    void AddToSequence(const detail::TweenRef& aSequence, int aPlacement, float aTime,
                       const detail::TweenRef& aTween);
    void AddCallbackToSequence(const detail::TweenRef& aSequence, float aTime, TweenCallback&& aCallback);
    // Links aMember as the sequence's last member.
    void AppendMember(Slot& aSequence, uint32_t aSequenceIndex, uint32_t aMember);

    // Pool.
    Slot& At(uint32_t aIndex) const;
    uint32_t Allocate();
    void Grow(uint32_t aNewCount);
    void PushActive(uint32_t aIndex);
    void CompactActive();
    void Release(uint32_t aIndex);
    void Disable(uint32_t aIndex);
    void Recycle(uint32_t aIndex);
    void FlushDying();
    void FlushIfIdle();
    bool Alive(uint32_t aIndex, uint32_t aGeneration) const;
    // The entry's tween is still running, and on its own rather than inside a sequence.
    bool RunsOnItsOwn(const Entry& aEntry) const;
    template <class F>
    int KillWhere(bool aComplete, F&& aMatch);
    template <class F>
    int CountWhere(F&& aMatch) const;

    // Playing.
    void Step(uint32_t aIndex, double aDeltaTime, bool aForce);
    void StepValue(uint32_t aIndex, double aDeltaTime, bool aForce);
    void StepSequence(uint32_t aIndex, double aDeltaTime, bool aForce);
    bool SweepLeg(uint32_t aIndex, uint32_t aGeneration, double aLegTime);
    bool Turn(uint32_t aIndex, uint32_t aGeneration);
    bool RenderMember(uint32_t aRoot, uint32_t aRootGeneration, uint32_t aMember, double aLocal,
                      bool aForward);
    void Finish(uint32_t aIndex);
    bool Begin(uint32_t aIndex);
    bool Apply(uint32_t aIndex, float aFactor);
    void Invoke(TweenCallback& aCallback);

    std::vector<std::unique_ptr<Slot[]>> _chunks;
    uint32_t _slotCount = 0;
    std::vector<uint32_t> _free;
    std::vector<uint32_t> _dying;
    // Top-level tweens in creation order; entries whose tween died or joined a sequence are dropped
    // after each Update.
    std::vector<Entry> _active;
    uint32_t _liveTop = 0;
    // Depth of user code (getters, setters, callbacks) being run, and of walks over _active.
    int _depth = 0;
    int _walking = 0;
    bool _inUpdate = false;
    Ease _defaultEase = Ease::OutQuad;
    uint32_t _registryIndex = 0;
    uint32_t _serial = 0;
};

// Shorthands on the process-wide manager.
namespace tween {
template <class G, class S, class T = std::decay_t<std::invoke_result_t<G&>>>
requires Tweenable<T> && std::is_invocable_v<S&, const T&> Tween To(G aGetter, S aSetter,
                                                                    const std::type_identity_t<T>& aEnd,
                                                                    float aDuration) {
    return TweenManager::Current().To(std::move(aGetter), std::move(aSetter), aEnd, aDuration);
}
template <class T, class S>
requires Tweenable<T> && std::is_invocable_v<S&, const T&> Tween FromTo(S aSetter, const T& aFrom,
                                                                        const std::type_identity_t<T>& aTo,
                                                                        float aDuration) {
    return TweenManager::Current().FromTo(std::move(aSetter), aFrom, aTo, aDuration);
}
template <class G, class S, class T = std::decay_t<std::invoke_result_t<G&>>>
requires AdditiveTweenable<T> && std::is_invocable_v<S&, const T&> Tween
By(G aGetter, S aSetter, const std::type_identity_t<T>& aOffset, float aDuration) {
    return TweenManager::Current().By(std::move(aGetter), std::move(aSetter), aOffset, aDuration);
}
inline TweenSequence Sequence() {
    return TweenManager::Current().Sequence();
}
inline int KillById(uint64_t aId, bool aComplete = false) {
    return TweenManager::Current().KillById(aId, aComplete);
}
inline int KillByTarget(const Object* aTarget, bool aComplete = false) {
    return TweenManager::Current().KillByTarget(aTarget, aComplete);
}
}  // namespace tween

}  // namespace platform
