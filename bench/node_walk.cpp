// links: moxwork_core
// Walking a node list of entities with two components and updating one field, next to a plain packed
// array of the same data (the floor: what the walk would cost with no indirection at all).
#include <benchmark/benchmark.h>

#include <vector>

#include "framework/core/mox_engine.h"
#include "framework/core/mox_entity.h"
#include "framework/core/mox_node.h"
#include "platform/core/world.h"

using namespace moxwork::core;

namespace {

class Velocity : public platform::Component {
    QUARROW_TYPE(Velocity, platform::Component)
public:
    float value = 1.0f;
};
class Position : public platform::Component {
    QUARROW_TYPE(Position, platform::Component)
public:
    float value = 0.0f;
};

// The walk follows both pointers without a null check, so it relies on each node in the list
// having both slots filled.
struct MotionNode : MoxNode {
    Velocity* velocity = nullptr;
    Position* position = nullptr;
    static void DeclareSlots(NodeSlots<MotionNode>& aSlots) {
        aSlots.Add(&MotionNode::velocity);
        aSlots.Add(&MotionNode::position);
    }
};

void NodeListWalk(benchmark::State& aState) {
    const int count = static_cast<int>(aState.range(0));
    // The engine goes down before the world is reset, here and at the end, because its nodes point
    // at components that live in that world.
    MoxEngine::Shutdown();
    platform::World::Current().Reset();
    // Each entity takes four objects: the game object, the MoxEntity and the two components. For
    // 10,000 entities this reserves 40,064 handles, 64 of them spare.
    platform::Object::ReserveHandles(static_cast<uint32_t>(count) * 4 + 64);
    for (int i = 0; i < count; ++i) {
        auto* go = platform::World::Current().CreateObject("e");
        auto* e = go->AddComponent<MoxEntity>();
        go->AddComponent<Velocity>()->value = 1.0f + static_cast<float>(i % 7);
        go->AddComponent<Position>();
        // Comes last, when both components are already attached to the object.
        MoxEngine::AddEntity(e);
    }
    MoxNodeList<MotionNode>* nodes = MoxEngine::GetNodes<MotionNode>();
    const float dt = 0.016f;
    for (auto _ : aState) {
        for (int i = nodes->Count() - 1; i >= 0; --i) {
            MotionNode* n = (*nodes)[i];
            // One entity costs several jumps through memory: to the node, then to each of its two
            // components.
            n->position->value += n->velocity->value * dt;
        }
        // Makes the compiler treat the stored positions as read, so it cannot drop or merge the
        // writes of successive passes.
        benchmark::ClobberMemory();
    }
    // The rate flag gives entities per second over all passes, and the invert flag turns that into
    // seconds per entity. A pass over 10,000 entities in 20 microseconds gives 2e-9, that is 2 ns.
    aState.counters["ns_per_entity"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    aState.SetItemsProcessed(aState.iterations() * count);
    MoxEngine::Shutdown();
    platform::World::Current().Reset();
}

// Eight bytes with both values side by side, so one memory fetch brings in several neighbouring
// elements.
struct Packed {
    float velocity;
    float position;
};

void PackedArrayWalk(benchmark::State& aState) {
    const int count = static_cast<int>(aState.range(0));
    std::vector<Packed> data(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        data[static_cast<size_t>(i)] = {1.0f + static_cast<float>(i % 7), 0.0f};
    const float dt = 0.016f;
    for (auto _ : aState) {
        // Runs backwards like the node walk, so the two differ in data layout and not in
        // direction.
        for (int i = count - 1; i >= 0; --i)
            data[static_cast<size_t>(i)].position += data[static_cast<size_t>(i)].velocity * dt;
        benchmark::ClobberMemory();
    }
    aState.counters["ns_per_entity"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    aState.SetItemsProcessed(aState.iterations() * count);
}

}  // namespace

// Both walks use the same counts, since their results only mean something side by side.
BENCHMARK(NodeListWalk)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(PackedArrayWalk)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
