#pragma once
// The pool slot behind a tween handle: everything one tween, sequence or sequence callback needs.
// Internal to the tween library (the manager and the handles).

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/tween/tween_manager.h"

namespace platform {

namespace detail {
inline constexpr uint32_t kNoSlot = UINT32_MAX;
enum class SlotState : uint8_t { Free, Active, Completing, Dying };
enum class SlotKind : uint8_t { Value, Sequence, Callback };
}  // namespace detail

struct TweenManager::Slot {
    using SlotState = detail::SlotState;
    using SlotKind = detail::SlotKind;

    // The fields a step touches come first, so that they share the first cache lines.

    // Seconds since creation, the delay included (members of a sequence keep their time in the
    // sequence's legs instead).
    double time = 0.0;
    float delay = 0.0f;
    float duration = 0.0f;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    SlotState state = SlotState::Free;
    SlotKind kind = SlotKind::Value;
    TweenValueKind valueKind = TweenValueKind::Float;
    Mode mode = Mode::To;
    bool started = false;
    bool paused = false;
    bool unscaled = false;
    bool linked = false;
    bool nested = false;
    bool useCurve = false;
    // Member of a sequence: rendered at the far end of the current leg's direction already.
    bool atEdge = false;
    // Sequence: nothing rendered yet in the current leg.
    bool legFresh = true;
    Ease ease = Ease::OutQuad;
    EaseOptions easeOptions;
    uint32_t generation = 1;
    TweenValue start;
    // The end value; for a "by" tween the offset until it starts.
    TweenValue end;

    Ref<Object> link;
    AnimationCurve curve;
    TweenSetter setter;
    TweenCallback onUpdate;

    // Sequence structure.
    uint32_t parent = detail::kNoSlot;
    uint32_t first = detail::kNoSlot;
    uint32_t last = detail::kNoSlot;
    uint32_t next = detail::kNoSlot;
    uint32_t prev = detail::kNoSlot;
    // Member: where its own timeline starts in the sequence.
    double seqStart = 0.0;
    // Sequence: start of the member added last (for Join), the current leg and the position reached
    // in it (seconds into the timeline).
    double joinTime = 0.0;
    int64_t leg = 0;
    double legPos = 0.0;

    uint64_t id = 0;
    TweenGetter getter;
    // Also the callback of a sequence's callback member.
    TweenCallback onComplete;

    // floor(aLoops) for aLoops >= 0, by truncation (no call into the maths library), kept within range
    // for absurdly short durations.
    static int64_t LoopIndex(double aLoops) {
        constexpr double kMax = 4.0e18;
        return aLoops < kMax ? static_cast<int64_t>(aLoops) : static_cast<int64_t>(kMax);
    }

    // Seconds a member covers in its sequence.
    double Span() const {
        if (kind == SlotKind::Callback) return 0.0;
        return static_cast<double>(delay) + static_cast<double>(duration) * (loops < 1 ? 1 : loops);
    }
    // Linked to an object that has been freed since.
    bool LinkGone() const { return linked && !link.Get(); }
    bool LegForward(int64_t aLeg) const { return loopType == LoopType::Restart || aLeg % 2 == 0; }

    // The progress 0..1 of one loop at aPlayed seconds after the delay; aFinished when the last loop
    // is over (or aForce: then the end of the last loop, or of the current one when endless).
    float Factor(double aPlayed, bool aForce, bool& aFinished) const {
        aFinished = false;
        if (!(duration > 0.0f)) {
            aFinished = true;
            return 1.0f;
        }
        const double d = duration;
        const double played = aPlayed > 0.0 ? aPlayed : 0.0;
        const int64_t k = played < d ? 0 : LoopIndex(played / d);
        if (loops < 0) {
            if (aForce) {
                aFinished = true;
                return LegForward(k) ? 1.0f : 0.0f;
            }
        } else if (aForce || k >= loops) {
            aFinished = true;
            return LegForward(loops - 1) ? 1.0f : 0.0f;
        }
        const double local = k == 0 ? played : played - static_cast<double>(k) * d;
        const float f = std::clamp(static_cast<float>(local) / duration, 0.0f, 1.0f);
        return LegForward(k) ? f : 1.0f - f;
    }

    float Eased(float aFactor) const {
        if (useCurve) {
            if (curve.Empty()) return aFactor;
            const float t0 = curve.StartTime();
            return curve.Evaluate(t0 + (curve.EndTime() - t0) * aFactor);
        }
        return EvaluateEase(ease, aFactor, easeOptions);
    }

    // Back to a free slot: callables and shared curve let go, everything else at its defaults.
    void Reset() {
        const uint32_t g = generation;
        getter.Reset();
        setter.Reset();
        onUpdate.Reset();
        onComplete.Reset();
        curve.Clear();
        link = Ref<Object>();
        time = 0.0;
        delay = 0.0f;
        duration = 0.0f;
        loops = 1;
        loopType = LoopType::Restart;
        kind = SlotKind::Value;
        valueKind = TweenValueKind::Float;
        mode = Mode::To;
        started = paused = unscaled = linked = nested = useCurve = atEdge = false;
        legFresh = true;
        easeOptions = EaseOptions{};
        start = end = TweenValue{};
        parent = first = last = next = prev = detail::kNoSlot;
        seqStart = joinTime = legPos = 0.0;
        leg = 0;
        id = 0;
        state = SlotState::Free;
        generation = g;
    }
};

}  // namespace platform
