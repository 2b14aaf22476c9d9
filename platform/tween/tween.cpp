// The handle operations: each finds its manager and its slot and does nothing when either is gone.
#include "platform/tween/tween.h"

#include <string>

#include "platform/core/log.h"
#include "platform/tween/tween_sequence.h"
#include "platform/tween/tween_slot.h"

namespace platform {
using detail::SlotKind;

// Runs aDo(manager, slot) when the handle's tween is alive.
template <class F>
void TweenManager::WithLive(const detail::TweenRef& aRef, F&& aDo) {
    // Two checks stand between a handle and its slot: Resolve turns away a handle whose manager is
    // gone, Live one whose tween has ended. aDo runs at most once and before this returns, so the
    // lambdas below may capture their locals by reference.
    TweenManager* m = Resolve(aRef);
    if (!m) return;
    if (Slot* s = m->Live(aRef)) aDo(*m, *s);
}

namespace {
// True means refused, and the caller must return without writing. The sequence measured the
// tween's delay and loops when it was added; changing them later would leave the sequence's
// duration and the tween's place out of step.
bool RefuseInSequence(const TweenManager::Slot& aSlot, const char* aWhat) {
    if (!aSlot.nested) return false;
    log::Warning(std::string("Tween.") + aWhat +
                 ": the tween is placed in a sequence; its timing stays as it was.");
    return true;
}
bool RefuseEaseOnSequence(const TweenManager::Slot& aSlot) {
    if (aSlot.kind == SlotKind::Value) return false;
    log::Warning("Tween.SetEase: a sequence has no ease of its own; its tweens keep theirs.");
    return true;
}
}  // namespace

bool TweenHandle::IsActive() const {
    bool alive = false;
    TweenManager::WithLive(_ref, [&](TweenManager&, TweenManager::Slot&) { alive = true; });
    return alive;
}

// Looks at the pause flag alone, so a tween still waiting out its delay counts as playing.
bool TweenHandle::IsPlaying() const {
    bool playing = false;
    TweenManager::WithLive(_ref, [&](TweenManager&, TweenManager::Slot& aSlot) { playing = !aSlot.paused; });
    return playing;
}

float TweenHandle::Duration() const {
    float d = 0.0f;
    TweenManager::WithLive(_ref, [&](TweenManager&, TweenManager::Slot& aSlot) { d = aSlot.duration; });
    return d;
}

float TweenHandle::Elapsed() const {
    float t = 0.0f;
    TweenManager::WithLive(
        _ref, [&](TweenManager&, TweenManager::Slot& aSlot) { t = static_cast<float>(aSlot.time); });
    return t;
}

void TweenHandle::Kill(bool aComplete) {
    // Does not go through WithLive: KillRef makes the liveness check itself and needs the slot's
    // index, which the reference holds.
    if (TweenManager* m = TweenManager::Resolve(_ref)) m->KillRef(_ref, aComplete);
}

void TweenHandle::DoPause(bool aPaused) {
    TweenManager::WithLive(_ref, [&](TweenManager&, TweenManager::Slot& aSlot) { aSlot.paused = aPaused; });
}

void TweenHandle::DoSetDelay(float aSeconds) {
    TweenManager::WithLive(_ref, [&](TweenManager&, TweenManager::Slot& aSlot) {
        if (RefuseInSequence(aSlot, "SetDelay")) return;
        // Written as a test for greater than zero so that NaN, like a negative delay, ends up as
        // 0.
        aSlot.delay = aSeconds > 0.0f ? aSeconds : 0.0f;
    });
}

void TweenHandle::DoSetLoops(int aLoops, LoopType aType) {
    TweenManager::WithLive(_ref, [&](TweenManager&, TweenManager::Slot& aSlot) {
        if (RefuseInSequence(aSlot, "SetLoops")) return;
        // Brings the count to -1 or at least 1: -3 becomes -1, 0 becomes 1, 3 stays 3.
        aSlot.loops = aLoops < 0 ? -1 : (aLoops == 0 ? 1 : aLoops);
        aSlot.loopType = aType;
    });
}

void TweenHandle::DoSetUnscaled(bool aUnscaled) {
    TweenManager::WithLive(_ref,
                           [&](TweenManager&, TweenManager::Slot& aSlot) { aSlot.unscaled = aUnscaled; });
}

void TweenHandle::DoSetId(uint64_t aId) {
    TweenManager::WithLive(_ref, [&](TweenManager&, TweenManager::Slot& aSlot) { aSlot.id = aId; });
}

void TweenHandle::DoSetLink(const Ref<Object>& aTarget) {
    TweenManager::WithLive(_ref, [&](TweenManager&, TweenManager::Slot& aSlot) {
        // A null reference unlinks; a reference to an object freed already links, and the tween is
        // dropped at its next step.
        aSlot.linked = aTarget.Key() != 0;
        aSlot.link = aTarget;
    });
}

void TweenHandle::DoOnComplete(TweenCallback&& aCallback) {
    TweenManager::WithLive(
        _ref, [&](TweenManager&, TweenManager::Slot& aSlot) { aSlot.onComplete = std::move(aCallback); });
}

void TweenHandle::DoOnUpdate(TweenCallback&& aCallback) {
    TweenManager::WithLive(
        _ref, [&](TweenManager&, TweenManager::Slot& aSlot) { aSlot.onUpdate = std::move(aCallback); });
}

void TweenHandle::DoSetEase(Ease aEase, const EaseOptions& aOptions) {
    TweenManager::WithLive(_ref, [&](TweenManager&, TweenManager::Slot& aSlot) {
        if (RefuseEaseOnSequence(aSlot)) return;
        aSlot.ease = aEase;
        aSlot.easeOptions = aOptions;
        // A named ease and a curve exclude each other and the last one set wins, so the curve flag
        // is turned off and the curve emptied here.
        aSlot.useCurve = false;
        aSlot.curve.Clear();
    });
}

void TweenHandle::DoSetEase(const AnimationCurve& aCurve) {
    TweenManager::WithLive(_ref, [&](TweenManager&, TweenManager::Slot& aSlot) {
        if (RefuseEaseOnSequence(aSlot)) return;
        aSlot.useCurve = true;
        aSlot.curve = aCurve;
    });
}

TweenSequence& TweenSequence::Append(const Tween& aTween) {
    // Placement 0 is the current end, 1 the start of the tween added last, 2 the given time.
    // Append a 1 s tween (at 0), append a 0.5 s one (at 1), join a 2 s one (at 1): the sequence
    // now lasts 3 s, and the next Append starts at 3.
    AddTween(0, 0.0f, aTween);
    return *this;
}

TweenSequence& TweenSequence::Join(const Tween& aTween) {
    AddTween(1, 0.0f, aTween);
    return *this;
}

TweenSequence& TweenSequence::Insert(float aTime, const Tween& aTween) {
    AddTween(2, aTime, aTween);
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float aSeconds) {
    TweenManager::WithLive(_ref, [&](TweenManager&, TweenManager::Slot& aSlot) {
        // A gap is only added length, with no member behind it. The join point stays put: after a
        // 1 s tween at 0 and a gap of 0.5, Append places at 1.5 but Join still at 0. Zero,
        // negative and NaN gaps are ignored.
        if (aSlot.kind != SlotKind::Sequence || aSlot.started || !(aSeconds > 0.0f)) return;
        aSlot.duration += aSeconds;
    });
    return *this;
}

void TweenSequence::AddTween(int aPlacement, float aTime, const Tween& aTween) {
    if (TweenManager* m = TweenManager::Resolve(_ref)) m->AddToSequence(_ref, aPlacement, aTime, aTween._ref);
}

void TweenSequence::AddCallback(float aTime, TweenCallback&& aCallback) {
    // A negative aTime reaches the manager unchanged and there means the current end of the
    // timeline.
    if (TweenManager* m = TweenManager::Resolve(_ref))
        m->AddCallbackToSequence(_ref, aTime, std::move(aCallback));
}

}  // namespace platform
