// links: all_modules
// Loot in the yard: 200 pick-ups kept in the air (each thrown again as it lands) and 50 resource objects
// (crates, trees and rocks of the game's own prefabs) all hit at once every half second, their stage
// drops and spills thrown through the game's pools and taken in by a magnet at once. A frame runs the
// Gameplay scenario, the physics and the components' own updates, as the game's frame does.
//
// Counters: the Gameplay scenario's share of a frame (gameplay_ms), heap allocations per frame after
// warm-up (goal 0). The reference is the same yard standing still (nothing thrown, nothing hit); the
// ratio of the two frame times is printed at the end.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/mox_engine.h"
#include "framework/core/mox_entity.h"
#include "framework/pools/mox_pool.h"
#include "framework/pools/mox_pool_preset.h"
#include "game/boot/game_scenarios.h"
#include "game/character/health.h"
#include "game/character/melee_attack_receiver.h"
#include "game/items/collectable.h"
#include "game/items/dropper.h"
#include "game/items/inventory.h"
#include "game/items/magnet.h"
#include "game/items/things_db.h"
#include "game/items/visual_state.h"
#include "game/shell/game_layers.h"
#include "platform/assets/instantiate.h"
#include "platform/assets/resources.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/application.h"
#include "platform/runtime/routine_scheduler.h"
#include "platform/runtime/runtime.h"
#include "platform/tween/tween_manager.h"

// The tests' counting allocator (it replaces the global operator new), compiled into this program.
#include "tests/support/alloc_counter.cpp"

namespace {

using namespace quarrow;
using moxwork::core::MoxEngine;
using moxwork::pools::MoxPool;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFlying = 200;
constexpr int kResources = 50;
constexpr int kHitEvery = 30;

// What a resource object looks like whole, to stand it up again after it has gone.
struct Standing {
    VisualState* state;
    Health* health;
    moxwork::core::MoxEntity* entity;
    Inventory::Item* loot;
    int lootQuantity;
    std::vector<std::pair<platform::Transform*, platform::Vector3>> pieces;
};

class Yard {
public:
    explicit Yard(bool aBusy) : _busy(aBusy) {
        Clean();
        GameLayers::Register();
        platform::Physics::Reserve(1024, 512);
        platform::Object::ReserveHandles(65536);
        platform::TweenManager::Current().Reserve(512);
        _app = std::make_unique<platform::Application>();
        _app->AddHook(
            platform::FramePhase::FixedStep, [] { MoxEngine::ExecuteFixed(); }, -100);
        platform::Physics::Attach(*_app);
        _app->AddHook(platform::FramePhase::BeforeUpdate, [this] {
            const auto start = std::chrono::steady_clock::now();
            MoxEngine::Execute();
            _gameplaySeconds +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        });
        _app->AddHook(platform::FramePhase::AfterUpdate, [] {
            platform::TweenManager::Current().Update(platform::Time::deltaTime(),
                                                     platform::Time::unscaledDeltaTime());
        });
        for (const char* preset : {"Data/effects_pool", "Data/sounds_pool", "Data/things_pool"}) {
            if (auto* p = platform::Resources::Load<moxwork::pools::MoxPoolPreset>(preset)) {
                for (const auto& item : p->items)
                    MoxPool::Add(item);
            }
        }
        MoxEngine::Add<Gameplay>(3);

        platform::GameObject* ground = platform::World::Current().CreateObject("Ground");
        ground->SetLayer(GameLayers::kGround);
        ground->transform()->SetPosition({15, -0.5f, 15});
        ground->AddComponent<platform::BoxCollider>()->SetSize({80, 1, 80});

        // The magnet that takes the resources' loot in at once (the flying pick-ups are kept from it).
        platform::GameObject* hero = platform::World::Current().CreateObject("Hero");
        hero->SetActive(false);
        auto* heroEntity = hero->AddComponent<moxwork::core::MoxEntity>();
        _heroInventory = hero->AddComponent<Inventory>();
        Magnet* magnet = hero->AddComponent<Magnet>();
        magnet->magnetRadius = 0.0f;
        magnet->hitRadius = 1000.0f;
        _attacker = hero->AddComponent<Health>();
        hero->SetActive(true);
        MoxEngine::AddEntity(heroEntity);

        const char* kinds[] = {"World/Resources/crate", "World/Resources/tree", "World/Resources/rock"};
        for (int i = 0; i < kResources; ++i) {
            platform::GameObject* go =
                platform::Instantiate(kinds[i % 3], nullptr, "Resource_" + std::to_string(i));
            go->transform()->SetPosition(
                {3.0f * static_cast<float>(i % 10), 0, 3.0f * static_cast<float>(i / 10)});
            Standing s{go->GetComponent<VisualState>(),
                       go->GetComponent<Health>(),
                       go->GetComponent<moxwork::core::MoxEntity>(),
                       nullptr,
                       0,
                       {}};
            Inventory* inventory = go->GetComponent<Inventory>();
            s.loot = inventory->items[0].get();
            s.lootQuantity = s.loot->quantity;
            for (const auto& item : s.state->items) {
                if (platform::Transform* t = item.transform.Get())
                    s.pieces.emplace_back(t, t->localPosition());
            }
            MoxEngine::AddEntity(s.entity);
            _standing.push_back(std::move(s));
        }

        const ThingsDB* db = platform::Resources::Load<ThingsDB>(ThingsDB::kResourcePath);
        // 100 cash, 50 wood and 50 stone, leaving room in each pool for the resources' loot.
        const char* presets[] = {"cash", "cash", "wood", "stone"};
        for (int i = 0; i < kFlying; ++i) {
            const platform::Vector3 at{-6.0f + 0.4f * static_cast<float>(i % 20), 0.5f,
                                       40.0f + 0.4f * static_cast<float>(i / 20)};
            moxwork::core::MoxEntity* e = Dropper::DropThing(db->Get(presets[i % 4]), at);
            if (!e) continue;
            // In the air for the run: not to be pulled or taken.
            e->Get<Magnetable>()->isActive = false;
            e->Get<Collectable>()->autoCollect = false;
            _flying.push_back(e->Get<platform::Rigidbody>());
        }
    }
    ~Yard() { Clean(); }

    void Frame() {
        if (_busy) {
            if (_frame % kHitEvery == 0) HitAll();
            Rethrow();
            StandUp();
        }
        ++_frame;
        _app->Frame(kFrame);
    }

    double GameplaySeconds() const { return _gameplaySeconds; }
    int Flying() const { return static_cast<int>(_flying.size()); }

private:
    static void Clean() {
        MoxPool::Clear();
        MoxEngine::Shutdown();
        platform::TweenManager::Current().KillAll();
        platform::RoutineScheduler::Current().Clear();
        platform::Runtime::Current().Clear();
        platform::World::Current().Reset();
        platform::Time::Reset();
        platform::Physics::ResetSettings();
    }

    void HitAll() {
        for (const Standing& s : _standing) {
            if (s.state->IsFinished) continue;
            s.state->GetComponent<MeleeAttackReceiver>()->ApplyHit(
                s.state->transform()->position() + platform::Vector3(0, 0.5f, -0.5f), _attacker);
        }
    }

    // Each pick-up that has come down is thrown up again from where it lies.
    void Rethrow() {
        for (size_t i = 0; i < _flying.size(); ++i) {
            platform::Rigidbody* body = _flying[i];
            if (body->position().y > 0.05f || std::abs(body->velocity().y) > 0.05f) continue;
            const float a = 0.7f * static_cast<float>(i + static_cast<size_t>(_frame));
            body->SetVelocity({0, 0, 0});
            body->AddForce({1.2f * std::cos(a), 4.0f, 1.2f * std::sin(a)}, platform::ForceMode::Impulse);
        }
    }

    // A resource object that has gone stands up again, whole, with its loot.
    void StandUp() {
        for (Standing& s : _standing) {
            if (!s.state->IsFinished) continue;
            for (const auto& [t, p] : s.pieces)
                t->SetLocalPosition(p);
            s.loot->quantity = s.lootQuantity;
            s.state->PrevFrame = -1;
            s.state->PrevHealth = -1.0f;
            s.state->IsAnimate = false;
            s.state->IsFinishing = false;
            s.state->IsFinished = false;
            s.state->gameObject()->SetActive(true);
            MoxEngine::AddEntity(s.entity);
            s.health->Reset();
        }
    }

    bool _busy;
    std::unique_ptr<platform::Application> _app;
    std::vector<Standing> _standing;
    std::vector<platform::Rigidbody*> _flying;
    Inventory* _heroInventory = nullptr;
    Health* _attacker = nullptr;
    int _frame = 0;
    double _gameplaySeconds = 0.0;
};

std::map<std::string, double>& FrameTimes() {
    static std::map<std::string, double> times;
    return times;
}

void RunYard(benchmark::State& aState, bool aBusy) {
    Yard yard(aBusy);
    for (int i = 0; i < 1200; ++i)
        yard.Frame();  // warm-up: pools, lists, physics pairs and tween slots reach their size
    const double gameplayBefore = yard.GameplaySeconds();
    int64_t frames = 0;
    quarrow::test::AllocationCounter counter;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : aState) {
        yard.Frame();
        ++frames;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const int64_t allocations = counter.Count();
    const double perFrame = frames ? 1.0 / static_cast<double>(frames) : 0.0;
    aState.counters["allocs_per_frame"] = static_cast<double>(allocations) * perFrame;
    aState.counters["gameplay_ms"] = (yard.GameplaySeconds() - gameplayBefore) * 1000.0 * perFrame;
    aState.counters["frame_ms"] = seconds * 1000.0 * perFrame;
    aState.counters["flying"] = yard.Flying();
    FrameTimes()[aBusy ? "busy" : "idle"] = seconds * perFrame;
}

void BM_LootBusy(benchmark::State& aState) {
    RunYard(aState, true);
}
void BM_LootStandingStill(benchmark::State& aState) {
    RunYard(aState, false);
}
BENCHMARK(BM_LootStandingStill)->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_LootBusy)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto& t = FrameTimes();
    if (t.count("busy") && t.count("idle") && t.at("idle") > 0.0) {
        std::printf("loot frame / standing-still frame: %.2f (%.3f ms / %.3f ms)\n",
                    t.at("busy") / t.at("idle"), t.at("busy") * 1000.0, t.at("idle") * 1000.0);
    }
    return 0;
}
