// The same seed, frame time and frame count reproduce a run bit for bit.
#include <cstring>

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/runtime/routine.h"
#include "tests/platform/runtime/fixture.h"
#include "tests/support/clean_world.h"

using namespace platform;

namespace {

// Wanderers draw from the shared Random in Start, in each physics step and in each Update, so one
// extra, missing or reordered hook call shifts the draws that follow. Spawned objects add more
// draws of their own. RunOnce reduces the outcome to one hash, which the test compares between
// seeds.
class Wanderer : public Component {
    QUARROW_TYPE(Wanderer, Component)
public:
    Vector3 velocity{0.0f};
    void Start() override { velocity = {Random::Value() - 0.5f, 0.0f, Random::Value() - 0.5f}; }
    void FixedUpdate() override {
        if (Random::Value() < 0.1f) velocity.x = -velocity.x;
        transform()->Translate(velocity * Time::deltaTime());
    }
    void Update() override {
        if (Random::Value() < 0.02f) {
            GameObject* child = World::Current().CreateObject("spawn");
            child->AddComponent<Wanderer>();
            child->transform()->SetPosition(transform()->position());
        }
    }
};

// Plays 300 frames of 1/60 s, 5 seconds of game time. It cleans the world itself because one test
// calls it three times between a single SetUp and TearDown.
uint64_t RunOnce(uint64_t aSeed) {
    ::quarrow::test::CleanWorld();
    Random::Seed(aSeed);
    ApplicationSettings s;
    s.fixedFrameTime = 1.0f / 60.0f;
    s.frameLimit = 300;
    Application app(s);
    for (int i = 0; i < 5; ++i)
        World::Current().CreateObject("w")->AddComponent<Wanderer>();
    app.Run();
    // FNV-1a over every object's position bits.
    uint64_t h = 1469598103934665603ULL;
    auto mix = [&h](const void* aData, size_t aSize) {
        const auto* b = static_cast<const unsigned char*>(aData);
        for (size_t i = 0; i < aSize; ++i)
            h = (h ^ b[i]) * 1099511628211ULL;
    };
    const Scene* scene = World::Current().activeScene();
    // The hash depends on the order of the roots too, so equal positions listed in another order
    // count as a different run.
    for (GameObject* root : scene->roots()) {
        Vector3 p = root->transform()->position();
        mix(&p, sizeof(p));
    }
    int count = scene->rootCount();
    mix(&count, sizeof(count));
    return h;
}

class Determinism : public quarrow::test::RuntimeTest {};

TEST_F(Determinism, SameSeedSameRun) {
    const uint64_t first = RunOnce(1234);
    const uint64_t second = RunOnce(1234);
    const uint64_t other = RunOnce(4321);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other);
}

}  // namespace
