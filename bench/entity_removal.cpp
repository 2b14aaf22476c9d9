// links: moxwork_core
// Removing N registered entities one by one (the way a level unloads), each in two node lists, next to
// registering the same entities: the plain reference of the same run. Removal is linear when its cost
// per entity stays flat from 1k to 32k and its ratio to registering stays near 1.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "framework/core/mox_engine.h"
#include "framework/core/mox_entity.h"
#include "framework/core/mox_node.h"
#include "platform/core/world.h"

using namespace moxwork::core;

namespace {

class Health : public platform::Component {
    QUARROW_TYPE(Health, platform::Component)
public:
    float value = 1.0f;
};
class Armour : public platform::Component {
    QUARROW_TYPE(Armour, platform::Component)
public:
    float value = 0.0f;
};

struct HealthNode : MoxNode {
    Health* health = nullptr;
    static void DeclareSlots(NodeSlots<HealthNode>& aSlots) { aSlots.Add(&HealthNode::health); }
};
struct GuardNode : MoxNode {
    Health* health = nullptr;
    Armour* armour = nullptr;
    static void DeclareSlots(NodeSlots<GuardNode>& aSlots) {
        aSlots.Add(&GuardNode::health);
        aSlots.Add(&GuardNode::armour);
    }
};

void RemoveOneByOne(benchmark::State& aState) {
    const int count = static_cast<int>(aState.range(0));
    MoxEngine::Shutdown();
    platform::World::Current().Reset();
    platform::Object::ReserveHandles(static_cast<uint32_t>(count) * 5 + 64);
    std::vector<MoxEntity*> entities;
    for (int i = 0; i < count; ++i) {
        platform::GameObject* go = platform::World::Current().CreateObject("e");
        entities.push_back(go->AddComponent<MoxEntity>());
        go->AddComponent<Health>();
        go->AddComponent<Armour>();
    }
    MoxEngine::GetNodes<HealthNode>();
    MoxEngine::GetNodes<GuardNode>();
    using Clock = std::chrono::steady_clock;
    double removeSeconds = 0.0, addSeconds = 0.0;
    for (auto _ : aState) {
        const auto a = Clock::now();
        for (MoxEntity* e : entities)
            MoxEngine::AddEntity(e);
        const auto b = Clock::now();
        // In registration order: the first registered leaves first, as a hierarchy walk removes them.
        for (MoxEntity* e : entities)
            MoxEngine::RemoveEntity(e);
        const auto c = Clock::now();
        addSeconds += std::chrono::duration<double>(b - a).count();
        removeSeconds += std::chrono::duration<double>(c - b).count();
        aState.SetIterationTime(std::chrono::duration<double>(c - b).count());
    }
    const double runs = static_cast<double>(aState.iterations()) * count;
    aState.counters["remove_ns_per_entity"] = removeSeconds * 1e9 / runs;
    aState.counters["add_ns_per_entity"] = addSeconds * 1e9 / runs;
    aState.counters["remove_vs_add"] = removeSeconds / addSeconds;
    MoxEngine::Shutdown();
    platform::World::Current().Reset();
}

}  // namespace

BENCHMARK(RemoveOneByOne)->Arg(1000)->Arg(10000)->Arg(32000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
