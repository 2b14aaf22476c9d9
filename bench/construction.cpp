// links: game_construction
// Forty build pads and ten workbenches with units flowing all the time: every pad has a payer on it with
// more cash than it will ever need (the price is out of reach), and every workbench refills as fast as
// its output pad empties it into a visitor who may carry any amount. Measured per frame: the systems of
// the flow (pads, filters, workbenches) with the components' updates (rings, flights) and the tweens,
// after a warm-up. The reference is the plain work those transfers stand for: one Take and one Give per
// unit on the same inventories, with no pads, queues or flights. Counters: allocations per frame after
// warm-up (goal 0), flights in the air, units moved per frame, and the ratio to the reference.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "framework/core/mox_engine.h"
#include "framework/pools/mox_pool.h"
#include "framework/utils/a.h"
#include "game/construction/build_place.h"
#include "game/construction/build_system.h"
#include "game/construction/craft_things_system.h"
#include "game/items/interactive_input_system.h"
#include "game/items/interactive_storage.h"
#include "game/items/resource_filter_system.h"
#include "game/items/thing_move_animation.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/runtime/application.h"
#include "platform/runtime/routine_scheduler.h"
#include "platform/runtime/runtime.h"
#include "platform/tween/tween_manager.h"

// The tests' counting allocator (it replaces the global operator new), compiled into this program.
#include "tests/support/alloc_counter.cpp"

namespace {

using namespace quarrow;
using moxwork::core::MoxEngine;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kPads = 40;
constexpr int kBenches = 10;

struct Flow {
    std::unique_ptr<platform::Application> app;
    BuildSystem build;
    ResourceFilterSystem filters;
    InteractiveInputSystem input;
    CraftThingsSystem craft;
    std::unique_ptr<ThingPreset> cash;
    std::unique_ptr<ThingPreset> hat;
    std::vector<Inventory*> payers, pads, visitors, stocks;

    static platform::GameObject* Inactive(const char* aName) {
        platform::GameObject* go = platform::World::Current().CreateObject(aName);
        go->SetActive(false);
        return go;
    }
    static void Register(platform::GameObject* aObject) {
        aObject->SetActive(true);
        MoxEngine::AddEntity(aObject->GetComponent<moxwork::core::MoxEntity>());
    }
    // A pooled flying copy named aName, as the things' templates are.
    static void FlightPool(const char* aName) {
        platform::GameObject* t = Inactive(aName);
        t->AddComponent<moxwork::pools::MoxPoolable>();
        auto* flight = t->AddComponent<ThingMoveAnimation>();
        flight->jumpContainer = platform::World::Current().CreateObject("model", t->transform())->transform();
        moxwork::pools::MoxPoolPreset::Item item;
        item.template_ = platform::Template(t);
        item.initialSize = 200;
        item.isGrow = true;
        moxwork::pools::MoxPool::Add(item);
    }
    static ThingPreset* Preset(std::unique_ptr<ThingPreset>& aOut, ThingKind aKind, const char* aFlight) {
        aOut = std::make_unique<ThingPreset>();
        aOut->kind = aKind;
        aOut->canStack = true;
        platform::GameObject* t = platform::World::Current().FindIncludingInactive(aFlight);
        aOut->playroom.effect = platform::Template(t);
        return aOut.get();
    }
    static Inventory* Holder(const char* aName, float aX, float aZ) {
        platform::GameObject* go = platform::World::Current().CreateObject(aName);
        go->SetTag("Player");
        go->transform()->SetPosition({aX, 0.0f, aZ});
        return go->AddComponent<Inventory>();
    }

    Flow() {
        MoxEngine::Shutdown();
        platform::World::Current().Reset();
        platform::Object::ReserveHandles(8192);
        platform::TweenManager::Current().Reserve(1024);
        moxwork::utils::A::verbosity = moxwork::utils::Verbosity::Errors;
        FlightPool("fly_cash");
        FlightPool("fly_hat");
        Preset(cash, ThingKind::Cash, "fly_cash");
        Preset(hat, ThingKind::PrisonHat, "fly_hat");
        app = std::make_unique<platform::Application>();
        app->AddHook(platform::FramePhase::BeforeUpdate, [] { MoxEngine::Execute(); });
        app->AddHook(platform::FramePhase::AfterUpdate, [] {
            platform::TweenManager::Current().Update(platform::Time::deltaTime(),
                                                     platform::Time::unscaledDeltaTime());
        });
        MoxEngine::Add(&filters, 0);
        MoxEngine::Add(&build, 0);
        MoxEngine::Add(&craft, 0);
        MoxEngine::Add(&input, 0);

        for (int i = 0; i < kPads; ++i) {
            const float x = 3.0f * static_cast<float>(i % 8), z = 3.0f * static_cast<float>(i / 8);
            platform::GameObject* go = Inactive("Pad");
            go->transform()->SetPosition({x, 0.0f, z});
            go->AddComponent<moxwork::core::MoxEntity>();
            auto* area = go->AddComponent<InteractiveArea>();
            auto* place = go->AddComponent<BuildPlace>();
            place->interactiveArea = area;
            auto* inventory = go->AddComponent<Inventory>();
            auto* filter = go->AddComponent<InputFilter>();
            filter->items.push_back({cash.get(), inventory, 1000000});
            filter->inputInventories = {inventory};
            go->AddComponent<ActionList>();
            Register(go);
            Inventory* payer = Holder("Payer", x, z + 1.0f);
            payer->Give(cash.get(), 1000000, 1.0f);
            area->Enter(payer->gameObject());
            payers.push_back(payer);
            pads.push_back(inventory);
        }
        for (int i = 0; i < kBenches; ++i) {
            const float x = 3.0f * static_cast<float>(i), z = -6.0f;
            platform::GameObject* bench = Inactive("Bench");
            bench->transform()->SetPosition({x, 0.0f, z});
            bench->AddComponent<moxwork::core::MoxEntity>();
            auto* stock = bench->AddComponent<Inventory>();
            bench->AddComponent<InteractiveStorage>();
            auto* workbench = bench->AddComponent<CraftWorkbench>();
            // A batch of four twice a second keeps ahead of the pad's four a second, so the stock's entry
            // never empties (an inventory drops an entry at 0 and makes a new one on the next give).
            workbench->result.push_back({hat.get(), 4});
            workbench->limit = 8;
            workbench->craftDuration = 0.05f;
            Register(bench);
            stock->Give(hat.get(), 8, 1.0f);

            platform::GameObject* go = Inactive("Counter");
            go->transform()->SetPosition({x, 0.0f, z + 2.0f});
            go->AddComponent<moxwork::core::MoxEntity>();
            auto* area = go->AddComponent<InteractiveArea>();
            auto* pad = go->AddComponent<InteractiveInput>();
            pad->interactiveArea = area;
            auto* output = go->AddComponent<OutputFilter>();
            output->items.push_back({hat.get(), 1000000});
            auto* list = go->AddComponent<ActionList>();
            ActionItem link;
            link.target = bench->GetComponent<InteractiveStorage>();
            list->list.push_back(link);
            Register(go);
            Inventory* visitor = Holder("Visitor", x, z + 3.0f);
            area->Enter(visitor->gameObject());
            visitors.push_back(visitor);
            stocks.push_back(stock);
        }
    }
    ~Flow() {
        app.reset();
        moxwork::pools::MoxPool::Clear();
        MoxEngine::Shutdown();
        platform::TweenManager::Current().KillAll();
        platform::RoutineScheduler::Current().Clear();
        platform::Runtime::Current().Clear();
        platform::World::Current().Reset();
    }
    void Frame() { app->Frame(kFrame); }
    int Moved() const {
        int n = 0;
        for (const Inventory* p : pads)
            n += p->GetQuantityBy(cash.get());
        for (const Inventory* v : visitors)
            n += v->GetQuantityBy(hat.get());
        return n;
    }
};

// The plain work: a Take and a Give per unit between the same inventories, at the flow's rate.
double ReferenceNsPerFrame(Flow& aFlow, int aUnitsPerFrame) {
    const int frames = 2000;
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f) {
        for (int u = 0; u < aUnitsPerFrame; ++u) {
            const size_t i = static_cast<size_t>((f * aUnitsPerFrame + u) % kPads);
            if (aFlow.payers[i]->Take(aFlow.cash.get(), 1)) aFlow.pads[i]->Give(aFlow.cash.get(), 1, 1.0f);
        }
        benchmark::ClobberMemory();
    }
    const auto ns =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    return ns / frames;
}

void PadsAndWorkbenchesFlowing(benchmark::State& aState) {
    Flow flow;
    for (int i = 0; i < 600; ++i)  // warm-up: rings filled, pools and tween slots grown
        flow.Frame();
    const int movedBefore = flow.Moved();
    quarrow::test::AllocationCounter counter;
    int64_t frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : aState) {
        flow.Frame();
        ++frames;
    }
    const double elapsed =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    const int64_t allocations = counter.Count();
    const double unitsPerFrame =
        frames ? static_cast<double>(flow.Moved() - movedBefore) / static_cast<double>(frames) : 0.0;
    aState.counters["allocs_per_frame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
    aState.counters["flights"] = ThingMoveAnimation::ActiveCount();
    aState.counters["units_per_frame"] = unitsPerFrame;
    const double perFrame = frames ? elapsed / static_cast<double>(frames) : 0.0;
    const double reference = ReferenceNsPerFrame(flow, static_cast<int>(unitsPerFrame + 0.999));
    aState.counters["ns_per_frame"] = perFrame;
    aState.counters["reference_ns_per_frame"] = reference;
    aState.counters["ratio_to_reference"] = reference > 0.0 ? perFrame / reference : 0.0;
}

}  // namespace

BENCHMARK(PadsAndWorkbenchesFlowing)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
