// links: all_modules
// The hero and 99 bots walking and running about level 1 (its own scene: floors, walls, fences,
// furniture and resource objects with their colliders): a frame is the Character scenario (the hero on
// the keys), the bots' movement system, each character's animation side and animator, and the physics
// steps due (50 per second at 60 frames per second), as the game's frame runs them.
//
// The reference is the same number of bare rigid-body capsules on the same level, steered by setting
// their velocity every step and stepped by the physics engine alone. Counters: milliseconds per frame,
// microseconds per character per frame, heap allocations per frame after warm-up (goal 0; the level's
// door sensors, which the characters walk through, start routines of their own), the hero's speed; the
// ratio of the two frame times is printed at the end (goal: at most 3).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/core/mox_engine.h"
#include "framework/core/mox_entity.h"
#include "framework/fsm/fsm_system.h"
#include "game/boot/game_scenarios.h"
#include "game/character/bot_movement_system.h"
#include "game/character/mox_character_animation_melee.h"
#include "game/character/mox_character_melee.h"
#include "game/character/mox_user_control_third_person.h"
#include "game/shell/game_layers.h"
#include "platform/animation/animator.h"
#include "platform/assets/instantiate.h"
#include "platform/assets/resources.h"
#include "platform/assets/scene_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/input_state.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/routine_scheduler.h"
#include "platform/runtime/runtime.h"

// The tests' counting allocator (it replaces the global operator new), compiled into this program.
#include "tests/support/alloc_counter.cpp"

namespace {

using namespace quarrow;
using moxwork::core::MoxEngine;
using platform::Vector3;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStep = 0.02f;
constexpr int kCharacters = 100;

// An agent that decides nothing: it makes a character a bot, whose request the benchmark writes.
class BenchAgent : public moxwork::fsm::FSMSystem {
    QUARROW_TYPE(BenchAgent, moxwork::fsm::FSMSystem)
protected:
    void Awake() override {}
    void Update() override {}
};

struct Walker {
    MoxUserControlThirdPerson* control;
    MoxCharacterAnimationMelee* animation;
    platform::Animator* animator;
    platform::Rigidbody* body;
};

// Level 1 with its static geometry, and places for the characters where nothing stands.
class Level {
public:
    Level() {
        Clean();
        platform::log::SetConsoleQuiet(true);
        GameLayers::Register();
        platform::Physics::Reserve(2048, 512);
        platform::Object::ReserveHandles(65536);
        platform::SceneManager::LoadScene("Levels/Level_01_ColdCreek");
        platform::Physics::SyncTransforms();
        const platform::LayerMask solid((1 << GameLayers::kWalls) | (1 << GameLayers::kFurniture) |
                                        (1 << GameLayers::kBreakable) | (1 << GameLayers::kGate));
        for (float z = 1.5f; z < 30.0f && static_cast<int>(places.size()) < kCharacters; z += 1.5f) {
            for (float x = 1.5f; x < 39.0f && static_cast<int>(places.size()) < kCharacters; x += 1.5f) {
                const Vector3 at(x, 0.0f, z);
                if (!platform::Physics::CheckSphere(at + Vector3(0, 0.9f, 0), 0.45f, solid,
                                                    platform::TriggerPolicy::Ignore) &&
                    !platform::Physics::CheckSphere(at + Vector3(0, 0.4f, 0), 0.45f, solid,
                                                    platform::TriggerPolicy::Ignore)) {
                    places.push_back(at);
                }
            }
        }
    }
    ~Level() { Clean(); }

    static void Clean() {
        MoxEngine::Shutdown();
        platform::SceneManager::Reset();
        platform::RoutineScheduler::Current().Clear();
        platform::Runtime::Current().Clear();
        platform::World::Current().Reset();
        platform::Time::Reset();
        platform::Physics::ResetSettings();
    }

    std::vector<Vector3> places;
};

// The characters' frame: the chain as the game runs it.
class Characters {
public:
    Characters() {
        // The level's own hero stands aside (its character would be an extra node); ours starts where it
        // stood, in the middle of the yard.
        Vector3 heroStart(20.0f, 0.0f, 12.0f);
        if (platform::GameObject* levelHero = platform::World::Current().FindWithTag("Player")) {
            heroStart = levelHero->transform()->position();
            levelHero->SetTag("Untagged");
            levelHero->transform()->parent()->gameObject()->SetActive(false);
        }
        MoxEngine::Add<Character>(2);
        _bots = MoxEngine::Add<moxwork::core::MoxScenario>(3)->Add<BotMovementSystem>(0);
        platform::Input::SetCurrent(&_keys);
        for (int i = 0; i < kCharacters && i < static_cast<int>(_level.places.size()); ++i) {
            const bool hero = i == 0;
            platform::GameObject* rig =
                platform::Instantiate(hero ? "World/Characters/hero" : "World/Characters/prisoner");
            rig->transform()->SetPosition(hero ? heroStart : _level.places[static_cast<size_t>(i)]);
            platform::GameObject* go = rig->transform()->Find(hero ? "Hero" : "Prisoner")->gameObject();
            if (!hero) go->AddComponent<BenchAgent>();
            auto* controller = go->GetComponent<MoxCharacterMelee>();
            Walker w{go->GetComponent<MoxUserControlThirdPerson>(), controller->characterAnimation.Get(),
                     nullptr, go->GetComponent<platform::Rigidbody>()};
            w.animator = w.animation->animator.Get();
            _walkers.push_back(w);
            if (hero) _heroLast = heroStart;
            MoxEngine::AddEntity(go->GetComponent<moxwork::core::MoxEntity>());
        }
    }
    ~Characters() { platform::Input::SetCurrent(nullptr); }

    void Frame() {
        platform::Time::BeginFrame(kFrame);
        // The hero runs on the keys, turning a quarter every two seconds (W, D, S, A).
        if (_frame % 120 == 0) {
            static constexpr platform::KeyCode kKeys[] = {platform::KeyCode::W, platform::KeyCode::D,
                                                          platform::KeyCode::S, platform::KeyCode::A};
            const int turn = (_frame / 120) % 4;
            _keys.Feed(platform::InputEvent::Key(false, kKeys[(turn + 3) % 4]));
            _keys.Feed(platform::InputEvent::Key(true, kKeys[turn]));
        }
        _keys.Update(kFrame);
        // The bots' own logic: a slowly turning request, walking and running by turns.
        const float t = static_cast<float>(_frame++) * kFrame;
        for (size_t i = 1; i < _walkers.size(); ++i) {
            const float a = 0.4f * t + static_cast<float>(i);
            _walkers[i].control->state.move = Vector3(std::cos(a), 0.0f, std::sin(a)) * (i % 2 ? 1.0f : 0.5f);
        }
        // The physics steps due, each the engine's physics-step pass and then the simulation.
        _accumulator += kFrame;
        while (_accumulator >= kStep - 1e-6) {
            _accumulator -= kStep;
            platform::Time::SetInFixedTimeStep(true);
            MoxEngine::ExecuteFixed();
            platform::Time::SetInFixedTimeStep(false);
            platform::Physics::Simulate(kStep);
            platform::Time::AdvanceFixedTime();
        }
        // The frame: the engine's pass (movement), then each model's animation side, its animator and its
        // smooth following of the body, in the order the components run.
        MoxEngine::Execute();
        for (const Walker& w : _walkers) {
            w.animation->Update();
            w.animator->Update();
        }
        for (const Walker& w : _walkers)
            w.animation->LateUpdate();
        const Vector3 hero = _walkers[0].body->position();
        _heroPath += glm::length(Vector3(hero.x - _heroLast.x, 0.0f, hero.z - _heroLast.z));
        _heroLast = hero;
    }
    int count() const { return static_cast<int>(_walkers.size()); }
    // Metres per second along the hero's path since the first frame.
    double heroMeanSpeed() const { return _frame > 0 ? _heroPath / (_frame * kFrame) : 0.0; }

private:
    Level _level;
    std::vector<Walker> _walkers;
    BotMovementSystem* _bots = nullptr;
    platform::InputState _keys;
    double _accumulator = 0.0;
    int _frame = 0;
    double _heroPath = 0.0;
    Vector3 _heroLast{20.0f, 0.0f, 12.0f};
};

// The reference: bare capsules on the same level, steered as the characters are, physics alone.
class Capsules {
public:
    Capsules() {
        for (int i = 0; i < kCharacters && i < static_cast<int>(_level.places.size()); ++i) {
            platform::GameObject* go = platform::World::Current().CreateObject("Capsule");
            go->SetLayer(GameLayers::kCharacters);
            go->transform()->SetPosition(_level.places[static_cast<size_t>(i)]);
            auto* capsule = go->AddComponent<platform::CapsuleCollider>();
            capsule->SetRadius(0.3f);
            capsule->SetHeight(1.6f);
            capsule->SetCenter({0, 0.8f, 0});
            auto* body = go->AddComponent<platform::Rigidbody>();
            body->SetMass(70.0f);
            body->SetFreezeRotation(true);
            _bodies.push_back(body);
        }
    }
    void Frame() {
        platform::Time::BeginFrame(kFrame);
        const float t = static_cast<float>(_frame++) * kFrame;
        _accumulator += kFrame;
        while (_accumulator >= kStep - 1e-6) {
            _accumulator -= kStep;
            for (size_t i = 0; i < _bodies.size(); ++i) {
                const float a = 0.4f * t + static_cast<float>(i);
                const float speed = i % 2 ? 4.5f : 2.0f;
                const Vector3 v = _bodies[i]->velocity();
                _bodies[i]->SetVelocity(Vector3(speed * std::cos(a), v.y, speed * std::sin(a)));
            }
            platform::Physics::Simulate(kStep);
        }
    }
    int count() const { return static_cast<int>(_bodies.size()); }

private:
    Level _level;
    std::vector<platform::Rigidbody*> _bodies;
    double _accumulator = 0.0;
    int _frame = 0;
};

std::map<std::string, double>& FrameTimes() {
    static std::map<std::string, double> times;
    return times;
}

template <class T>
void Run(benchmark::State& aState, const char* aName) {
    T world;
    for (int i = 0; i < 600; ++i)
        world.Frame();  // warm-up: lists, pairs, animator buffers and the doors' routines reach their size
    int64_t frames = 0;
    int64_t allocations = 0;
    double seconds = 0.0;
    for (auto _ : aState) {
        // The frames alone: the benchmark's own loop allocates now and then.
        const int64_t before = quarrow::test::AllocationsSoFar();
        const auto start = std::chrono::steady_clock::now();
        world.Frame();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocations += quarrow::test::AllocationsSoFar() - before;
        ++frames;
    }
    const double perFrame = frames ? 1.0 / static_cast<double>(frames) : 0.0;
    aState.counters["allocs_per_frame"] = static_cast<double>(allocations) * perFrame;
    aState.counters["frame_ms"] = seconds * 1000.0 * perFrame;
    aState.counters["us_per_character"] = seconds * 1e6 * perFrame / std::max(1, world.count());
    aState.counters["characters"] = world.count();
    if constexpr (std::is_same_v<T, Characters>) aState.counters["hero_mean_speed"] = world.heroMeanSpeed();
    FrameTimes()[aName] = seconds * perFrame;
}

void BM_CharacterChain(benchmark::State& aState) {
    Run<Characters>(aState, "chain");
}
void BM_RawCapsules(benchmark::State& aState) {
    Run<Capsules>(aState, "raw");
}
BENCHMARK(BM_RawCapsules)->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_CharacterChain)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto& t = FrameTimes();
    if (t.count("chain") && t.count("raw") && t.at("raw") > 0.0) {
        std::printf("character chain frame / raw capsules frame: %.2f (%.3f ms / %.3f ms; goal at most 3)\n",
                    t.at("chain") / t.at("raw"), t.at("chain") * 1000.0, t.at("raw") * 1000.0);
    }
    return 0;
}
