// The frame loop's component hooks: order, timing of Start, activity.
#include "platform/core/game_object.h"
#include "tests/platform/runtime/fixture.h"

using namespace platform;

namespace {

class Lifecycle : public quarrow::test::RuntimeTest {
protected:
    // A physics step far longer than the tests' frames, so FixedUpdate stays out of the way.
    static ApplicationSettings NoPhysics() {
        ApplicationSettings s;
        s.fixedDeltaTime = 10.0f;
        return s;
    }
};

// Recorder does not derive from the fixture, so it reaches the journal through the public static
// accessor.
void Note(const std::string& aText) {
    quarrow::test::RuntimeTest::journal().push_back(aText);
}

// Writes "name.Hook" for each lifecycle call. Because the entry starts with the object's name, a
// single journal shows the order across objects as well as across hooks.
class Recorder : public Component {
    QUARROW_TYPE(Recorder, Component)
public:
    std::string N() const { return gameObject()->name(); }
    void Awake() override { Note(N() + ".Awake"); }
    void OnEnable() override { Note(N() + ".OnEnable"); }
    void Start() override { Note(N() + ".Start"); }
    void FixedUpdate() override { Note(N() + ".FixedUpdate"); }
    void Update() override { Note(N() + ".Update"); }
    void LateUpdate() override { Note(N() + ".LateUpdate"); }
    void OnDisable() override { Note(N() + ".OnDisable"); }
    void OnDestroy() override { Note(N() + ".OnDestroy"); }
};

// Creates another object from inside its Update once.
class Spawner : public Component {
    QUARROW_TYPE(Spawner, Component)
public:
    bool done = false;
    void Update() override {
        if (done) return;
        // Set before the object is created, so that later Updates spawn nothing and the journal
        // holds one spawned object.
        done = true;
        World::Current().CreateObject("spawned")->AddComponent<Recorder>();
    }
};

class DataOnly : public Component {
    QUARROW_TYPE(DataOnly, Component)
public:
    int value = 0;
};

TEST_F(Lifecycle, HooksRunInEngineOrderAcrossFrames) {
    ApplicationSettings s;
    s.fixedDeltaTime = 0.02f;
    Application app(s);
    World::Current().CreateObject("a")->AddComponent<Recorder>();
    // Awake and OnEnable run inside AddComponent, before any frame; Start waits for the first
    // frame.
    EXPECT_EQ(journal(), (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    journal().clear();
    // The frame is exactly one physics step long, so one FixedUpdate falls due, and it comes
    // between Start and Update.
    app.Frame(0.02f);
    EXPECT_EQ(journal(), (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    journal().clear();
    app.Frame(0.01f);  // half a physics step: none due
    EXPECT_EQ(journal(), (std::vector<std::string>{"a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, ObjectsCreatedDuringAFrameStartOnTheNext) {
    Application app(NoPhysics());
    World::Current().CreateObject("spawner")->AddComponent<Spawner>();
    app.Frame(0.01f);
    // The new component wakes at once in the middle of the frame, but gets neither Start nor
    // LateUpdate until the next one.
    EXPECT_EQ(journal(), (std::vector<std::string>{"spawned.Awake", "spawned.OnEnable"}));
    journal().clear();
    app.Frame(0.01f);
    EXPECT_EQ(journal(), (std::vector<std::string>{"spawned.Start", "spawned.Update", "spawned.LateUpdate"}));
}

TEST_F(Lifecycle, DeactivatedAndDisabledComponentsGetNoUpdates) {
    Application app(NoPhysics());
    GameObject* go = World::Current().CreateObject("a");
    auto* r = go->AddComponent<Recorder>();
    app.Frame(0.01f);
    journal().clear();

    // OnDisable is reported once, and the frame that follows adds nothing.
    go->SetActive(false);
    app.Frame(0.01f);
    EXPECT_EQ(journal(), (std::vector<std::string>{"a.OnDisable"}));
    journal().clear();

    // Activation enables the component at once and SetEnabled disables it again before the frame,
    // which leaves a matched pair and no Update.
    go->SetActive(true);
    r->SetEnabled(false);
    app.Frame(0.01f);
    EXPECT_EQ(journal(), (std::vector<std::string>{"a.OnEnable", "a.OnDisable"}));
    journal().clear();

    r->SetEnabled(true);  // re-enabled: no second Start, updates resume this frame
    app.Frame(0.01f);
    EXPECT_EQ(journal(), (std::vector<std::string>{"a.OnEnable", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, StartWaitsUntilTheComponentIsEnabled) {
    Application app(NoPhysics());
    GameObject* go = World::Current().CreateObject("a");
    // On an inactive object even Awake is held back. Activation brings Awake and OnEnable, and the
    // following frame brings Start just before the first Update.
    go->SetActive(false);
    go->AddComponent<Recorder>();
    app.Frame(0.01f);
    EXPECT_TRUE(journal().empty());
    go->SetActive(true);
    app.Frame(0.01f);
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyedComponentsStopAtTheEndOfTheFrame) {
    Application app(NoPhysics());
    GameObject* go = World::Current().CreateObject("a");
    go->AddComponent<Recorder>();
    app.Frame(0.01f);
    journal().clear();
    // Destroy only marks the object: OnDisable and OnDestroy come after that frame's LateUpdate.
    Destroy(go);
    app.Frame(0.01f);  // still updated this frame, freed at its end
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
    journal().clear();
    app.Frame(0.01f);
    EXPECT_TRUE(journal().empty());
    // The component must also have left the update list, not merely have stopped reporting.
    EXPECT_EQ(Runtime::Current().updateCount(), 0);
}

TEST_F(Lifecycle, OnlyComponentsWithHooksAreListed) {
    Application app;
    for (int i = 0; i < 10; ++i)
        World::Current().CreateObject("plain")->AddComponent<DataOnly>();
    World::Current().CreateObject("a")->AddComponent<Recorder>();
    app.Frame(0.01f);
    // Eleven components exist, but only the Recorder overrides Update, so the list holds one.
    EXPECT_EQ(Runtime::Current().updateCount(), 1);
    // The mask follows from the hooks a type overrides, so a bare instance without a GameObject
    // can answer. Recorder's Awake, OnEnable, OnDisable and OnDestroy contribute no bits to the
    // expected value.
    EXPECT_EQ(DataOnly().CallbackMask(), 0u);
    EXPECT_EQ(Recorder().CallbackMask(), kCallsUpdate | kCallsFixedUpdate | kCallsLateUpdate | kCallsStart);
}

// Keeps the delta time seen inside FixedUpdate, which must be the physics step and not the length
// of the frame.
class FixedCounter : public Component {
    QUARROW_TYPE(FixedCounter, Component)
public:
    int steps = 0;
    float seenDelta = 0;
    void FixedUpdate() override {
        ++steps;
        seenDelta = Time::deltaTime();
    }
};

TEST_F(Lifecycle, PhysicsStepsFollowScaledTimeWithACatchUpCap) {
    struct Case {
        float frame;
        int frames;
        float scale;
        int expectedSteps;
    };
    // Expected steps are frame x frames x scale / 0.02: 0.01 x 10 gives 0.1 s, hence 5. Remainders
    // carry over: four frames of 0.05 are 2.5 steps each, yet 10 in total. The 1 s stall is cut to
    // 0.25 s, which would still be 12 whole steps, so the cap of 8 decides.
    const Case cases[] = {
        {0.02f, 10, 1.0f, 10}, {0.01f, 10, 1.0f, 5}, {0.05f, 4, 1.0f, 10}, {0.02f, 10, 0.5f, 5},
        {0.02f, 10, 0.0f, 0},  {1.0f, 1, 1.0f, 8},  // a stall counts at most 0.25 s, and at most 8 steps run
    };
    for (const Case& c : cases) {
        // Each row needs its own clean world, or the counters of earlier rows would go on living
        // beside the new one.
        Clean();
        ApplicationSettings s;
        s.fixedDeltaTime = 0.02f;
        s.maxFixedStepsPerFrame = 8;
        Application app(s);
        Time::SetTimeScale(c.scale);
        auto* counter = World::Current().CreateObject("f")->AddComponent<FixedCounter>();
        for (int i = 0; i < c.frames; ++i)
            app.Frame(c.frame);
        EXPECT_EQ(counter->steps, c.expectedSteps) << c.frame << " x" << c.frames << " scale " << c.scale;
        // With a scale of 0 no step ran, so seenDelta still holds its initial 0 and says nothing.
        if (counter->steps > 0) {
            EXPECT_FLOAT_EQ(counter->seenDelta, 0.02f);
        }
    }
}

TEST_F(Lifecycle, HooksRunInTheirPhaseAndOrder) {
    Application app;
    std::vector<std::string> order;
    // Registered out of order on purpose: the phase decides first, then the order number within a
    // phase. The Input hook given 5 is added before the plain one yet runs after it.
    app.AddHook(FramePhase::Present, [&] { order.push_back("present"); });
    app.AddHook(
        FramePhase::Input, [&] { order.push_back("input-late"); }, 5);
    app.AddHook(FramePhase::Input, [&] { order.push_back("input"); });
    auto id = app.AddHook(FramePhase::AfterUpdate, [&] { order.push_back("after"); });
    app.AddHook(FramePhase::BeforeUpdate, [&] { order.push_back("before"); });
    app.Frame(0.01f);
    EXPECT_EQ(order, (std::vector<std::string>{"input", "input-late", "before", "after", "present"}));
    app.RemoveHook(id);
    order.clear();
    app.Frame(0.01f);
    // Five hooks were added and one removed by its id, which leaves four.
    EXPECT_EQ(order.size(), 4u);
}

TEST_F(Lifecycle, RunStopsAtTheFrameLimitOrOnQuit) {
    ApplicationSettings s;
    s.fixedFrameTime = 0.05f;
    s.frameLimit = 7;
    Application app(s);
    int quitting = 0;
    app.EventQuitting.Subscribe([&] { ++quitting; });
    // Run returns the number of frames played. Seven frames of 0.05 s bring the clock to 0.35, and
    // reaching the limit raises EventQuitting once, just as a quit should.
    EXPECT_EQ(app.Run(), 7);
    EXPECT_NEAR(Time::time(), 0.35, 1e-6);
    EXPECT_EQ(quitting, 1);

    Application other;
    // Quit is called from inside the loop, in the Present phase of frame 10. That frame completes
    // and no other begins, so the count stays at 10.
    other.AddHook(FramePhase::Present, [&] {
        if (Time::frameCount() >= 10) other.Quit();
    });
    other.Run();
    EXPECT_EQ(Time::frameCount(), 10);
}

}  // namespace
