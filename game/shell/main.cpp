// quarrow: until the game shell lands, a small headless run of the engine that prints what ran.
//
// It builds the five game scenarios, registers a few entities under a "Stage" object, runs a number of
// frames at a fixed step with a delayed call, and prints the pass order and the node counts.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/core/mox_delayed.h"
#include "framework/core/mox_engine.h"
#include "framework/core/mox_entity.h"
#include "framework/core/mox_node.h"
#include "framework/utils/a.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

using namespace moxwork::core;
using moxwork::utils::A;

namespace {

class Mover : public platform::Component {
    QUARROW_TYPE(Mover, platform::Component)
public:
    float speed = 1.0f;
};

// The slot ties the node to a Mover component, through which MoveSystem reads the speed.
struct MoverNode : MoxNode {
    Mover* mover = nullptr;
    static void DeclareSlots(NodeSlots<MoverNode>& aSlots) { aSlots.Add(&MoverNode::mover); }
};

// Fetches its node list once, when it joins the engine, and reads the count afresh on each
// Execute. That matters here because main adds the system before any walker exists.
class MoveSystem : public ISystem, public IExecuteSystem {
public:
    void AddedToEngine() override { _nodes = MoxEngine::GetNodes<MoverNode>(); }
    void Execute() override {
        // Going backwards keeps the indices still to be visited valid if the current node drops
        // out of the list.
        for (int i = _nodes->Count() - 1; i >= 0; --i) {
            MoverNode* n = (*_nodes)[i];
            // Scaling by the frame time makes speed a rate per second: speed 5 at 1/60 s moves
            // about 0.083 in one frame.
            n->Entity->transform()->Translate({0.0f, 0.0f, n->mover->speed * platform::Time::deltaTime()});
        }
    }
    MoxNodeList<MoverNode>* _nodes = nullptr;
};

// Prints its name on the first Execute only, so the output shows the pass order once instead of
// repeating it for each frame.
class Announce : public ISystem, public IExecuteSystem {
public:
    std::string name;
    bool printed = false;
    void Execute() override {
        if (!printed)
            std::printf("  frame %lld: %s\n", static_cast<long long>(platform::Time::frameCount()),
                        name.c_str());
        printed = true;
    }
};

void Usage() {
    std::printf(
        "quarrow (engine demo; the game shell comes next)\n"
        "  --frames N     frames to run (default 120)\n"
        "  --fixed-dt S   seconds per frame (default 1/60)\n"
        "  --seed N       random seed\n"
        "  --help         this text\n");
}

}  // namespace

// Parses the flags, builds the scene and the systems, runs the frames and prints the result. Bad
// arguments end with exit code 2, help and a full run with 0.
int main(int argc, char** argv) {
    int frames = 120;
    float dt = 1.0f / 60.0f;
    unsigned long long seed = 1;
    for (int i = 1; i < argc; ++i) {
        // Captures i by reference and advances it, so the loop does not read the value as another
        // flag. A flag at the end of the line has no value and ends the program.
        auto next = [&](const char* aFlag) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "quarrow: %s needs a value\n", aFlag);
                std::exit(2);
            }
            return argv[++i];
        };
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            Usage();
            return 0;
        } else if (!std::strcmp(argv[i], "--frames")) {
            // atoi gives 0 for text that is not a number, which passes the check below and runs no
            // frames; the same text for --fixed-dt gives 0 and is refused.
            frames = std::atoi(next("--frames"));
        } else if (!std::strcmp(argv[i], "--fixed-dt")) {
            dt = static_cast<float>(std::atof(next("--fixed-dt")));
        } else if (!std::strcmp(argv[i], "--seed")) {
            seed = std::strtoull(next("--seed"), nullptr, 10);
        } else {
            std::fprintf(stderr, "quarrow: unknown flag '%s' (try --help)\n", argv[i]);
            return 2;
        }
    }
    // Written as !(dt > 0) so that NaN is refused too; dt <= 0 would let it through.
    if (frames < 0 || !(dt > 0.0f)) {
        std::fprintf(stderr, "quarrow: --frames must be >= 0 and --fixed-dt > 0\n");
        return 2;
    }
    platform::Random::Seed(seed);
    A::stripHtmlTags = true;

    std::printf("Quarrow %s: headless engine demo, %d frames of %.4f s, seed %llu\n", QUARROW_VERSION, frames,
                static_cast<double>(dt), seed);

    const char* names[] = {"Menu", "Service", "Character", "Gameplay", "Prisoner"};
    // The loop index is both the scenario's priority and its place in names, so the count of 5
    // must match the array.
    for (int p = 0; p < 5; ++p) {
        auto* scenario = MoxEngine::Add<MoxScenario>(p);
        scenario->Add<Announce>(0)->name =
            std::string(names[p]) + " scenario (priority " + std::to_string(p) + ")";
    }
    // Shares priority 3 with the Gameplay scenario.
    MoxEngine::Add<MoveSystem>(3);

    platform::World& world = platform::World::Current();
    platform::GameObject* stage = world.CreateObject("Stage");
    for (int i = 0; i < 5; ++i) {
        // Walkers are made under Stage, with speeds 1 to 5, before the hierarchy is registered
        // below, so that the call finds them.
        platform::GameObject* go = world.CreateObject("Walker" + std::to_string(i), stage->transform());
        go->AddComponent<MoxEntity>();
        go->AddComponent<Mover>()->speed = 1.0f + static_cast<float>(i);
    }
    MoxEngine::AddEntitiesFromHierarchy("Stage");
    MoxEngine::Initialize();
    // At the default step 0.25 s is about 15 frames, so a run of 10 frames ends before the call is
    // due.
    MoxDelayed::Call(0.25f, [] {
        std::printf("  frame %lld: delayed call after 0.25 s\n",
                    static_cast<long long>(platform::Time::frameCount()));
    });

    std::printf("Pass order:\n");
    // Time advances first so that systems read this frame's step, and destroyed objects are
    // flushed after the pass, not in the middle of it.
    for (int f = 0; f < frames; ++f) {
        platform::Time::BeginFrame(dt);
        MoxEngine::Execute();
        world.FlushDestroyed();
    }
    std::printf("Registered entities: %zu\n", MoxEngine::Entities().size());
    for (IFamily* family : MoxEngine::Families()) {
        std::printf("Nodes of %s: %d\n", family->NodeTypeName(), family->NodeCount());
    }
    // With the defaults, 120 frames of 1/60 s make 2 s, so Walker4 at speed 5 ends near z = 10.
    platform::GameObject* last = world.Find("Stage/Walker4");
    if (last) {
        std::printf("Walker4 moved to z = %.3f after %.3f s\n",
                    static_cast<double>(last->transform()->position().z), platform::Time::time());
    }
    // The engine goes down before the world because nodes hold raw pointers to components that the
    // world's objects own.
    MoxEngine::Deinitialize();
    MoxEngine::Shutdown();
    world.Reset();
    return 0;
}
