// Task managers: step order across frames, delays, cycling, urgency, pausing, killing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/mox_engine.h"
#include "framework/tasks/mox_task_manager.h"
#include "framework/tasks/mox_task_manager_scenario.h"
#include "platform/core/time.h"
#include "tests/support/alloc_counter.h"

using namespace moxwork::tasks;
using moxwork::core::MoxEngine;

namespace {

class TaskManagers : public ::testing::Test {
protected:
    void SetUp() override {
        MoxEngine::Shutdown();
        platform::Time::Reset();
    }
    void TearDown() override { MoxEngine::Shutdown(); }
    void Frame(float aDt = 0.125f) {
        platform::Time::BeginFrame(aDt);
        MoxEngine::Execute();
        frames.push_back(log);
        log.clear();
    }

public:
    // A step that records its name and finishes after aRuns calls.
    std::function<bool()> Step(const std::string& aName, int aRuns = 1) {
        auto counter = std::make_shared<int>(0);
        return [this, aName, aRuns, counter] {
            log += aName;
            return ++*counter % aRuns == 0;
        };
    }
    std::string log;
    std::vector<std::string> frames;
};

TEST_F(TaskManagers, StepsDelaysAndCompletionFollowTheFrames) {
    int finished = 0, completed = 0;
    auto m = MoxTaskManager::Do(false);
    m->Task(Step("a", 2))->Delay(0.25f)->Task(Step("b"))->OnComplete([&] { ++completed; });
    m->EventFinished.Subscribe([&](MoxTaskManager*) { ++finished; });
    for (int i = 0; i < 7; ++i)
        Frame(0.125f);
    // a twice; the delay runs two frames of 0.125; b; one frame later the manager finishes.
    EXPECT_EQ(frames, (std::vector<std::string>{"a", "a", "", "", "b", "", ""}));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(m->IsStarted());
    EXPECT_EQ(MoxTaskManager::Scenario()->ManagerCount(), 0);
}

TEST_F(TaskManagers, CompletionIsReportedInTheFrameAfterTheLastStep) {
    std::vector<int> completedAt;
    auto m = MoxTaskManager::Do();
    m->InstantTask([] {})->OnComplete(
        [&] { completedAt.push_back(static_cast<int>(platform::Time::frameCount())); });
    Frame();
    Frame();
    Frame();
    // The step runs in frame 1 and completion comes in frame 2, when the manager finds no step
    // left. The third frame shows that it is not reported again.
    EXPECT_EQ(completedAt, (std::vector<int>{2}));
}

TEST_F(TaskManagers, CycledManagersRepeatExceptIgnoredSteps) {
    auto m = MoxTaskManager::Do(true);
    m->Task(Step("a"))->Task(Step("b"));
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(frames, (std::vector<std::string>{"a", "b", "a", "b", "a"}));

    frames.clear();
    auto once = MoxTaskManager::Do(true);
    // Both managers would write to the same log, so the first is stopped before the second one's
    // frames are recorded.
    m->Kill();
    // The true marks a step to be left out of later cycles: b runs in the first pass, and after
    // that only a repeats.
    once->Task(Step("a"))->Task(Step("b"), true);
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(frames, (std::vector<std::string>{"a", "b", "a", "a", "a"}));
}

TEST_F(TaskManagers, UrgentStepsJumpTheQueue) {
    auto m = MoxTaskManager::Do();
    m->Task(Step("a", 2))->Task(Step("b"));
    Frame();
    // The running step is not interrupted. Step a has one of its two calls left and finishes it in
    // the next frame; then x goes ahead of b, which was queued earlier.
    m->UrgentTask(Step("x"));
    for (int i = 0; i < 4; ++i)
        Frame();
    EXPECT_EQ(frames, (std::vector<std::string>{"a", "a", "x", "b", ""}));
}

TEST_F(TaskManagers, ZeroDelayTakesAFrame) {
    auto m = MoxTaskManager::Do();
    m->Task(Step("a"))->Delay(0.0f)->Task(Step("b"));
    for (int i = 0; i < 3; ++i)
        Frame();
    // A delay is a step like any other and uses up a frame even at length 0, so it cannot be used
    // to join two steps into one frame.
    EXPECT_EQ(frames, (std::vector<std::string>{"a", "", "b"}));
}

TEST_F(TaskManagers, PausingStopsProgressIncludingDelays) {
    auto m = MoxTaskManager::Do();
    m->Delay(0.25f)->Task(Step("b"));
    Frame();  // 0.125 of the delay
    m->SetPaused(true);
    for (int i = 0; i < 5; ++i)
        Frame();
    m->SetPaused(false);
    Frame();  // the delay completes: 0.25
    Frame();
    // Frame 1 spends half the delay, frames 2 to 6 are paused and add nothing, frame 7 brings it
    // to 0.25, and b runs in frame 8. The time already waited is kept across the pause.
    EXPECT_EQ(frames, (std::vector<std::string>{"", "", "", "", "", "", "", "b"}));
}

TEST_F(TaskManagers, KilledManagersStopAndRestartWithANewStep) {
    auto m = MoxTaskManager::Do(true);
    m->Task(Step("a"));
    Frame();
    m->Kill();
    Frame();
    Frame();
    EXPECT_EQ(frames, (std::vector<std::string>{"a", "", ""}));
    EXPECT_EQ(m->TaskCount(), 0);
    frames.clear();
    m->Task(Step("z"));  // starts it again; the old running step was still recorded and cycles behind
    Frame();
    Frame();
    EXPECT_TRUE(m->IsStarted());
    EXPECT_EQ(frames, (std::vector<std::string>{"z", "a"}));
}

TEST_F(TaskManagers, BreakEndsTheRunningStep) {
    auto m = MoxTaskManager::Do();
    m->Task(Step("a", 100))->Task(Step("b"));
    Frame();
    // Step a would need 99 more calls. Break drops them, and b runs in the very next frame with no
    // empty one between.
    m->Break();
    Frame();
    EXPECT_EQ(frames, (std::vector<std::string>{"a", "b"}));
    MoxTaskManager idle;
    idle.Break();  // nothing running: nothing happens
    EXPECT_FALSE(idle.HasTask());
}

// A step that breaks its own manager ends once its code has returned: the next step runs on the next
// frame, none is skipped, and the broken step is not freed while it runs (the sanitizer build would say).
TEST_F(TaskManagers, AStepThatBreaksItsOwnManagerEndsAfterItReturns) {
    auto m = MoxTaskManager::Do(false);
    // A raw pointer, since a step holding a copy of m would keep alive the very manager that
    // stores the step.
    MoxTaskManager* raw = m.get();
    m->Task([this, raw] {
        log += "a";
        raw->Break();
        log += "!";
        // Returning false means that only the Break call can end this step. The "!" written after
        // it shows that Break does not cut the step's code short.
        return false;
    });
    m->Task(Step("b"))->Task(Step("c"));
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(frames, (std::vector<std::string>{"a!", "b", "c"}));
    // A step that finishes and breaks in the same call still ends only once.
    auto n = MoxTaskManager::Do(false);
    MoxTaskManager* rawN = n.get();
    frames.clear();
    n->Task([this, rawN] {
        log += "x";
        rawN->Break();
        // Both reasons to end apply in the same call. If each of them advanced the queue, y would
        // be skipped and the frames would read x, z.
        return true;
    });
    n->Task(Step("y"))->Task(Step("z"));
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(frames, (std::vector<std::string>{"x", "y", "z"}));
}

// Whatever a running step does to its own manager, its code keeps running on live memory (the step's
// captured text is heap memory the sanitizer build watches) and the manager goes on as the operation says.
TEST_F(TaskManagers, AStepMayEndOrRestartItsOwnManagerInAnyWay) {
    struct Case {
        const char* name;
        bool cycled;
        std::function<void(TaskManagers&, MoxTaskManager::Ptr&)> act;
        std::vector<std::string> frames;
    };
    const Case cases[] = {
        {"kill", false, [](TaskManagers&, MoxTaskManager::Ptr& m) { m->Kill(); }, {"run", "", ""}},
        {"kill, then a step",
         false,
         [](TaskManagers& t, MoxTaskManager::Ptr& m) {
             m->Kill();
             m->Task(t.Step("n"));
         },
         {"run", "n", ""}},
        {"kill, then an urgent step",
         false,
         [](TaskManagers& t, MoxTaskManager::Ptr& m) {
             m->Kill();
             m->UrgentInstantTask([&t] { t.log += "u"; });
         },
         {"run", "u", ""}},
        {"kill twice, then a delay and a step",
         false,
         [](TaskManagers& t, MoxTaskManager::Ptr& m) {
             m->Kill();
             m->Kill();
             m->Delay(0.0f)->Task(t.Step("n"));
         },
         {"run", "", "n"}},
        {"kill a cycled manager, then a step",
         true,
         [](TaskManagers& t, MoxTaskManager::Ptr& m) {
             m->Kill();
             m->Task(t.Step("n"));
         },
         // The killed step stays recorded as running and cycles behind the new one.
         {"run", "n", "run"}},
        {"break, then a step",
         false,
         [](TaskManagers& t, MoxTaskManager::Ptr& m) {
             m->Break();
             m->Task(t.Step("n"));
         },
         {"run", "q", "n"}},
        {"switch to manual",
         false,
         [](TaskManagers&, MoxTaskManager::Ptr& m) { m->SetUpdateMode(UpdateMode::Manual); },
         {"run", "", ""}},
        {"step itself again",
         false,
         [](TaskManagers&, MoxTaskManager::Ptr& m) { m->Execute(); },
         {"run", "q", ""}},
        {"drop the last reference",
         false,
         [](TaskManagers&, MoxTaskManager::Ptr& m) { m.reset(); },
         {"run", "q", ""}},
    };
    for (const Case& c : cases) {
        SetUp();
        frames.clear();
        log.clear();
        auto m = MoxTaskManager::Do(c.cycled);
        bool acted = false;
        // A long text lives on the heap: reading it after the step was freed is a use after free.
        const std::string tag = "run-and-the-rest-of-a-long-label";
        m->Task([this, &c, &m, &acted, tag] {
            if (acted) {
                log += tag.substr(0, 3);
                return false;
            }
            acted = true;
            c.act(*this, m);
            log += tag.substr(0, 3);
            return true;
        });
        m->Task(Step("q"));
        // The scenario's own reference keeps an automatic manager alive; a dropped manual one must not
        // leave the scenario stepping freed memory.
        Frame();
        Frame();
        Frame();
        EXPECT_EQ(frames, c.frames) << c.name;
    }
}

TEST_F(TaskManagers, ManualManagersAreSteppedByTheirOwner) {
    auto m = MoxTaskManager::Do();
    m->SetUpdateMode(UpdateMode::Manual)->Task(Step("a"))->Task(Step("b"));
    Frame();
    EXPECT_EQ(frames.back(), "");
    // Each Execute runs one step, so two calls within one frame give "ab", where the engine would
    // have needed two frames.
    m->Execute();
    m->Execute();
    EXPECT_EQ(log, "ab");
    log.clear();
    m->SetUpdateMode(UpdateMode::Auto);
    Frame();  // out of steps: finishes
    EXPECT_FALSE(m->IsStarted());
    // A finished manager is not used up: adding a step starts it again.
    m->Task(Step("c"));
    Frame();
    EXPECT_EQ(frames.back(), "c");
}

TEST_F(TaskManagers, ArgumentsAreStored) {
    int sum = 0;
    auto m = MoxTaskManager::Do();
    // The arguments are kept with each step and passed when it runs. Frame 1 sets sum to 5 and
    // frame 2 multiplies it by 10; the other order would end at 5.
    m->InstantTaskWith([&](int aA, int aB) { sum = aA + aB; }, 2, 3);
    m->TaskWith([&](int aTimes) { return (sum *= aTimes) > 0; }, 10);
    Frame();
    Frame();
    EXPECT_EQ(sum, 50);
}

TEST_F(TaskManagers, ScenarioJoinsTheRootAtMinusOneAndSteppingDoesNotAllocate) {
    auto m = MoxTaskManager::Do(true);
    m->Task([] { return true; })->Delay(0.25f)->InstantTask([] {});
    // One cycle takes four frames: the task, two for the delay and the instant task. Ten frames
    // therefore complete two cycles before allocations are counted.
    for (int i = 0; i < 10; ++i)
        Frame();
    const auto& systems = MoxEngine::Scenario()->Systems();
    ASSERT_EQ(systems.size(), 1u);
    EXPECT_EQ(systems[0].Priority, -1);
    frames.reserve(200);
    quarrow::test::AllocationCounter counter;
    for (int i = 0; i < 100; ++i) {
        // Drives the clock and engine directly instead of through Frame(), whose own bookkeeping
        // should not enter the count.
        platform::Time::BeginFrame(0.125f);
        MoxEngine::Execute();
    }
    EXPECT_EQ(counter.Count(), 0);
}

TEST_F(TaskManagers, KillAllStopsEveryManager) {
    auto a = MoxTaskManager::Do(true);
    auto b = MoxTaskManager::Do(true);
    a->Task(Step("a"));
    b->Task(Step("b"));
    // Called before any frame has run: adding a step already starts a manager, and KillAll takes
    // effect at once instead of in the next frame.
    MoxTaskManager::Scenario()->KillAll();
    EXPECT_FALSE(a->IsStarted());
    EXPECT_FALSE(b->IsStarted());
    EXPECT_EQ(MoxTaskManager::Scenario()->ManagerCount(), 0);
}

}  // namespace
