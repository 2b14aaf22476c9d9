// Starting, running and finishing tweens allocates nothing once the pool is warm.
#include <gtest/gtest.h>

#include <array>

#include "platform/core/world.h"
#include "platform/tween/tween_manager.h"
#include "tests/support/alloc_counter.h"

namespace platform {
namespace {

// Holds the values the tweens write and the counters their callbacks raise. The lambdas in
// PlayScene keep pointers and references into it, so it has to stay in place until those tweens
// have ended or been killed.
struct Targets {
    std::array<float, 32> floats{};
    Vector3 position{0.0f};
    Color colour;
    Quaternion rotation = IdentityRotation();
    int completions = 0;
    int updates = 0;
    Tween chained;
};

// One of everything the game does with tweens: fades with eases and delays, from-to and by tweens,
// curves, loops, links, sequences with callbacks, kills with and without completion, and a completion
// that starts the next tween.
void PlayScene(TweenManager& aManager, Targets& aT, GameObject* aLinked, const AnimationCurve& aCurve) {
    // Durations run from 0.25 s to 0.56 s and delays from 0 to 0.15 s, so each of the 32 fades
    // ends and counts one completion within the 60 frames, which last one second.
    for (size_t i = 0; i < aT.floats.size(); ++i) {
        float* f = &aT.floats[i];
        aManager
            .To([f] { return *f; }, [f](float aV) { *f = aV; }, 1.0f, 0.25f + 0.01f * static_cast<float>(i))
            .SetEase(static_cast<Ease>(static_cast<int>(i) % kEaseCount))
            .SetDelay(0.05f * static_cast<float>(i % 4))
            .OnComplete([&aT] { ++aT.completions; });
    }
    Vector3* pos = &aT.position;
    aManager.FromTo([pos](const Vector3& aV) { *pos = aV; }, Vector3(0.0f, 60.0f, 0.0f), Vector3(0.0f), 0.25f)
        .SetEase(aCurve)
        .SetLink(aLinked)
        .OnUpdate([&aT] { ++aT.updates; });
    Color* colour = &aT.colour;
    aManager
        .To([colour] { return *colour; }, [colour](const Color& aV) { *colour = aV; }, Color::White(), 0.25f)
        .SetLoops(3, LoopType::Yoyo)
        .SetUnscaled();
    Quaternion* rot = &aT.rotation;
    Tween spin = aManager
                     .To([rot] { return *rot; }, [rot](const Quaternion& aV) { *rot = aV; },
                         AngleAxis(90.0f, axes::kForward), 0.5f)
                     .SetLoops(-1);
    float* first = &aT.floats[0];
    Tween killed =
        aManager.By([first] { return *first; }, [first](float aV) { *first = aV; }, 2.0f, 1.0f).SetId(5);

    // One loop lasts 0.25 + 0.1 = 0.35 s, so both loops end after about 42 frames. That leaves
    // time for the chained 0.1 s tween to start and finish before the scene stops.
    TweenSequence s = aManager.Sequence();
    s.Append(aManager.To([first] { return *first; }, [first](float aV) { *first = aV; }, 0.5f, 0.25f))
        .Join(aManager.To([pos] { return *pos; }, [pos](const Vector3& aV) { *pos = aV; }, Vector3(1.0f),
                          0.25f))
        .AppendInterval(0.1f)
        .AppendCallback([&aT] { ++aT.completions; })
        .SetLoops(2)
        .OnComplete([&aManager, &aT, first] {
            // A completion that starts the next tween, as the screens do.
            aT.chained =
                aManager.To([first] { return *first; }, [first](float aV) { *first = aV; }, 0.0f, 0.1f);
        });

    for (int frame = 0; frame < 60; ++frame) {
        // Two tweens are cut short while others run: id 5 without completion, and the spin with
        // it, since its endless loops would not end by themselves.
        if (frame == 3) aManager.KillById(5);
        if (frame == 4) spin.Kill(true);
        aManager.Update(1.0f / 60.0f, 1.0f / 60.0f);
    }
    killed.Kill();
    // Empties the manager, so that each run starts from the same state and the slot count in the
    // test can be 0.
    aManager.KillAll(true);
}

TEST(TweenAllocationTest, NothingIsAllocatedAfterWarmUp) {
    TweenManager manager(128);
    Targets targets;
    GameObject* linked = World::Current().CreateObject("Linked");
    const AnimationCurve curve({Keyframe{0.0f, 0.0f, 0.0f, 2.0f}, Keyframe{1.0f, 1.0f, 0.0f, 0.0f}});

    PlayScene(manager, targets, linked, curve);  // warm-up
    const int completionsOnce = targets.completions;
    EXPECT_GT(completionsOnce, 32);
    EXPECT_GT(targets.updates, 0);

    quarrow::test::AllocationCounter counter;
    for (int run = 0; run < 3; ++run)
        PlayScene(manager, targets, linked, curve);
    EXPECT_EQ(counter.Count(), 0);
    // The warm-up and the three counted runs add the same number each: 32 fades plus one callback
    // in each of the sequence's two loops, so 34 a run and 136 in total.
    EXPECT_EQ(targets.completions, 4 * completionsOnce);
    EXPECT_EQ(manager.SlotsInUse(), 0);
    World::Current().Reset();
}

}  // namespace
}  // namespace platform
