// links: platform_tween
// Cost of one TweenManager::Update with 1,000 and 10,000 float tweens running: plain tweens (long enough
// to run through the whole measurement) with the eases in turn, the same with an authored curve as the
// ease, endless yoyo loops, and tweens played by sequences.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/tween/tween_manager.h"

namespace {
using namespace platform;

enum class Flavour { PennerEase, CurveEase, YoyoLoops };

void RunUpdates(benchmark::State& aState, Flavour aFlavour) {
    const int count = static_cast<int>(aState.range(0));
    TweenManager manager(count);
    std::vector<float> values(static_cast<size_t>(count), 0.0f);
    const AnimationCurve curve({Keyframe{0.0f, 0.0f, 0.0f, 2.0f}, Keyframe{0.5f, 0.8f, 1.0f, 1.0f},
                                Keyframe{1.0f, 1.0f, 0.0f, 0.0f}});
    for (int i = 0; i < count; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        // Plain tweens last far longer than the measurement; the looping ones repeat every ~0.5 s.
        const bool loops = aFlavour == Flavour::YoyoLoops;
        const float duration = loops ? 0.5f + 0.001f * static_cast<float>(i % 100) : 1e6f;
        Tween t = manager.To([v] { return *v; }, [v](float aV) { *v = aV; }, 1.0f, duration);
        if (loops) t.SetLoops(-1, LoopType::Yoyo);
        if (aFlavour == Flavour::CurveEase) {
            t.SetEase(curve);
        } else {
            t.SetEase(static_cast<Ease>(i % kEaseCount));
        }
    }
    manager.Update(0.0f, 0.0f);  // every tween starts (reads its start value) here
    for (auto _ : aState) {
        manager.Update(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    aState.SetItemsProcessed(aState.iterations() * count);
}

void BM_UpdateFloatTweens(benchmark::State& aState) {
    RunUpdates(aState, Flavour::PennerEase);
}
void BM_UpdateFloatTweensCurveEase(benchmark::State& aState) {
    RunUpdates(aState, Flavour::CurveEase);
}

void BM_UpdateFloatTweensYoyoLoops(benchmark::State& aState) {
    RunUpdates(aState, Flavour::YoyoLoops);
}

// The same number of float tweens, ten to a sequence (endless restart loops).
void BM_UpdateSequencedFloatTweens(benchmark::State& aState) {
    const int count = static_cast<int>(aState.range(0));
    TweenManager manager(count + count / 10 + 1);
    std::vector<float> values(static_cast<size_t>(count), 0.0f);
    for (int i = 0; i < count; i += 10) {
        TweenSequence s = manager.Sequence();
        for (int k = i; k < i + 10 && k < count; ++k) {
            float* v = &values[static_cast<size_t>(k)];
            s.Join(manager.To([v] { return *v; }, [v](float aV) { *v = aV; }, 1.0f, 0.5f)
                       .SetEase(Ease::OutCubic));
        }
        s.SetLoops(-1);
    }
    manager.Update(0.0f, 0.0f);
    for (auto _ : aState) {
        manager.Update(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    aState.SetItemsProcessed(aState.iterations() * count);
}

BENCHMARK(BM_UpdateFloatTweens)->Arg(1000)->Arg(10000);
BENCHMARK(BM_UpdateFloatTweensCurveEase)->Arg(1000)->Arg(10000);
BENCHMARK(BM_UpdateFloatTweensYoyoLoops)->Arg(1000)->Arg(10000);
BENCHMARK(BM_UpdateSequencedFloatTweens)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
