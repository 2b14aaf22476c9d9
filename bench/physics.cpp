// links: platform_physics
// One physics step of a 40 x 40 m walled yard in which 100 or 500 character-like bodies (upright
// capsules and crates, never asleep: each is steered every step like a walking character) jostle over
// a floor with 30 fixed obstacles and 20 trigger pads, with and without a sphere-cast ground probe per
// character.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace {

using namespace platform;

// The fixed geometry's layer; the ground probes look at it only (as the character's ground layers do).
constexpr int kGroundLayer = 8;

BoxCollider* StaticBox(const Vector3& aPosition, const Vector3& aSize, bool aTrigger = false) {
    GameObject* go = World::Current().CreateObject("Static");
    go->transform()->SetPosition(aPosition);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(aSize);
    box->SetIsTrigger(aTrigger);
    go->SetLayer(kGroundLayer);
    return box;
}

void BuildYard(int aBodies, std::vector<Rigidbody*>& aOut) {
    World::Current().Reset();
    Physics::Reserve(aBodies + 64, aBodies);
    StaticBox(Vector3(0.0f, -0.5f, 0.0f), Vector3(40.0f, 1.0f, 40.0f));
    for (int side = 0; side < 4; ++side) {
        const float s = (side % 2 == 0) ? 1.0f : -1.0f;
        if (side < 2)
            StaticBox(Vector3(20.0f * s, 1.0f, 0.0f), Vector3(0.5f, 2.0f, 40.0f));
        else
            StaticBox(Vector3(0.0f, 1.0f, 20.0f * s), Vector3(40.0f, 2.0f, 0.5f));
    }
    for (int i = 0; i < 30; ++i)
        StaticBox(Vector3(-15.0f + 6.0f * static_cast<float>(i % 6), 0.75f,
                          -12.0f + 6.0f * static_cast<float>(i / 6)),
                  Vector3(1.5f));
    for (int i = 0; i < 20; ++i)
        StaticBox(Vector3(-17.0f + 8.0f * static_cast<float>(i % 5), 0.5f,
                          -17.0f + 9.0f * static_cast<float>(i / 5)),
                  Vector3(2.0f, 1.0f, 2.0f), true);
    aOut.clear();
    for (int i = 0; i < aBodies; ++i) {
        GameObject* go = World::Current().CreateObject("Body");
        const float x = -18.0f + 1.6f * static_cast<float>(i % 23);
        const float z = -18.0f + 1.6f * static_cast<float>((i / 23) % 23);
        go->transform()->SetPosition(Vector3(x, 0.2f + 2.2f * static_cast<float>(i / 529), z));
        if (i % 2 == 0) {
            auto* capsule = go->AddComponent<CapsuleCollider>();
            capsule->SetRadius(0.3f);
            capsule->SetHeight(1.8f);
            capsule->SetCenter(Vector3(0.0f, 0.9f, 0.0f));
        } else {
            go->AddComponent<BoxCollider>()->SetSize(Vector3(0.6f));
        }
        auto* body = go->AddComponent<Rigidbody>();
        body->SetFreezeRotation(i % 2 == 0);
        aOut.push_back(body);
    }
    Physics::SyncTransforms();
}

void Step(benchmark::State& aState) {
    std::vector<Rigidbody*> bodies;
    BuildYard(static_cast<int>(aState.range(0)), bodies);
    int frame = 0;
    const bool probes = aState.range(1) != 0;
    const LayerMask ground = LayerMask(1 << kGroundLayer);
    auto steer = [&] {
        const float t = static_cast<float>(frame++) * 0.02f;
        for (size_t i = 0; i < bodies.size(); ++i) {
            Rigidbody* b = bodies[i];
            const float a = t * 0.5f + static_cast<float>(i);
            const Vector3 v = b->velocity();
            b->SetVelocity(Vector3(3.0f * std::cos(a), v.y, 3.0f * std::sin(a)));
            if (probes && i % 2 == 0) {
                RaycastHit hit;
                Physics::SphereCast(b->position() + Vector3(0.0f, 0.6f, 0.0f), 0.1f,
                                    Vector3(0.0f, -1.0f, 0.0f), hit, 1.2f, ground, TriggerPolicy::Ignore);
            }
        }
        Physics::Simulate(0.02f);
    };
    for (int i = 0; i < 100; ++i)
        steer();  // settle and warm up
    for (auto _ : aState)
        steer();
    aState.counters["awake"] = Physics::awakeBodyCount();
    World::Current().Reset();
}

}  // namespace

// Second argument: with (1) or without (0) the characters' ground probes.
BENCHMARK(Step)->Args({100, 0})->Args({100, 1})->Args({500, 0})->Args({500, 1})->Unit(
    benchmark::kMillisecond);
BENCHMARK_MAIN();
