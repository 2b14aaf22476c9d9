// The per-frame input state: touch phases and deltas, keys, buttons, axes, the mouse as a touch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/input/input_state.h"
#include "tests/support/alloc_counter.h"

using namespace platform;

namespace {

// Feeds hand-made events to an InputState and checks what callers read from it after each
// simulated frame. The small makers here build one event each; the fixture's Frame feeds a list of
// them and then runs a single Update, so a list stands for what arrived between two frames. Reads
// come after Frame, because feeding only queues events and Update applies them. State carries over
// from one Frame to the next within a test, while each fixture test starts with a fresh
// InputState. The last test drives the static Input facade instead, which reads whichever state is
// installed.
InputEvent Down(int aId, float aX, float aY) {
    return InputEvent::Touch(InputEventKind::TouchDown, aId, {aX, aY});
}
InputEvent Move(int aId, float aX, float aY) {
    return InputEvent::Touch(InputEventKind::TouchMove, aId, {aX, aY});
}
InputEvent Up(int aId, float aX, float aY) {
    return InputEvent::Touch(InputEventKind::TouchUp, aId, {aX, aY});
}
// Ends the touch without giving a position, so it ends where it last was: a Down at (50, 50) and
// then a Lift give Ended at (50, 50) with a zero delta.
InputEvent Lift(int aId) {
    return InputEvent::TouchEnd(InputEventKind::TouchUp, aId);
}
InputEvent Cancel(int aId) {
    return InputEvent::TouchEnd(InputEventKind::TouchCancel, aId);
}
InputEvent Key(bool aDown, KeyCode aKey) {
    return InputEvent::Key(aDown, aKey);
}
InputEvent Mouse(InputEventKind aKind, int aButton, float aX, float aY) {
    return InputEvent::Mouse(aKind, aButton, {aX, aY});
}

// One touch as a test expects to see it.
struct Seen {
    int id;
    TouchPhase phase;
    Vector2 position;
    Vector2 delta;
};

std::string Describe(const InputState& aState) {
    std::string s;
    for (int i = 0; i < aState.touchCount(); ++i) {
        const Touch& t = aState.GetTouch(i);
        s += "[" + std::to_string(t.fingerId) + " " + std::to_string(static_cast<int>(t.phase)) + " (" +
             std::to_string(t.position.x) + "," + std::to_string(t.position.y) + ") d(" +
             std::to_string(t.deltaPosition.x) + "," + std::to_string(t.deltaPosition.y) + ")]";
    }
    return s;
}

class InputStateTest : public ::testing::Test {
protected:
    void SetUp() override { state.SetScreenSize(828, 1792); }

    // Feeds the events, then runs one input frame of 1/60 s.
    void Frame(const std::vector<InputEvent>& aEvents = {}, float aDelta = 1.0f / 60.0f) {
        for (const InputEvent& e : aEvents)
            state.Feed(e);
        state.Update(aDelta);
    }

    void ExpectTouches(const std::vector<Seen>& aExpected, const std::string& aWhen) {
        // ASSERT leaves only this helper, not the calling test; stopping here keeps the loop from
        // reading touches that do not exist.
        ASSERT_EQ(state.touchCount(), static_cast<int>(aExpected.size())) << aWhen << ": " << Describe(state);
        for (size_t i = 0; i < aExpected.size(); ++i) {
            const Touch& t = state.GetTouch(static_cast<int>(i));
            const Seen& e = aExpected[i];
            EXPECT_EQ(t.fingerId, e.id) << aWhen << ": " << Describe(state);
            EXPECT_EQ(t.phase, e.phase) << aWhen << ": " << Describe(state);
            EXPECT_EQ(t.position, e.position) << aWhen << ": " << Describe(state);
            EXPECT_EQ(t.deltaPosition, e.delta) << aWhen << ": " << Describe(state);
        }
    }

    InputState state;
};

TEST_F(InputStateTest, MultiTouchSequenceGivesPhasesPositionsAndDeltasPerFrame) {
    struct Step {
        std::vector<InputEvent> events;
        std::vector<Seen> touches;
    };
    const Vector2 zero(0.0f);
    // The rows are one continuous sequence, so changing one shifts those after it. In the second,
    // finger 0 goes from (100, 200) by way of (105, 210) to (110, 220) and shows one delta of (10,
    // 20); it stays ahead of finger 1 although its moves were fed later, because it began first.
    // In the fifth, the release carries a position, so Ended comes with a last (10, 10) of
    // movement. The final empty row shows that a canceled touch is gone one frame later.
    const std::vector<Step> steps = {
        {{Down(0, 100, 200)}, {{0, TouchPhase::Began, {100, 200}, zero}}},
        {{Down(1, 300, 400), Move(0, 105, 210), Move(0, 110, 220)},
         {{0, TouchPhase::Moved, {110, 220}, {10, 20}}, {1, TouchPhase::Began, {300, 400}, zero}}},
        {{}, {{0, TouchPhase::Stationary, {110, 220}, zero}, {1, TouchPhase::Stationary, {300, 400}, zero}}},
        // A move back to where it was is no move at all.
        {{Move(1, 310, 400), Move(1, 300, 400)},
         {{0, TouchPhase::Stationary, {110, 220}, zero}, {1, TouchPhase::Stationary, {300, 400}, zero}}},
        {{Up(0, 120, 230), Move(1, 310, 400)},
         {{0, TouchPhase::Ended, {120, 230}, {10, 10}}, {1, TouchPhase::Moved, {310, 400}, {10, 0}}}},
        {{Cancel(1)}, {{1, TouchPhase::Canceled, {310, 400}, zero}}},
        {{}, {}},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        Frame(steps[i].events);
        ExpectTouches(steps[i].touches, "frame " + std::to_string(i + 1));
    }
}

TEST_F(InputStateTest, TouchesKeepTheOrderTheyBeganInWhenOneEnds) {
    Frame({Down(3, 1, 1), Down(0, 2, 2), Down(7, 3, 3)});
    Frame({Lift(0)});
    // The old touch goes and the new one with the same id is added at the end, which turns 3, 0, 7
    // into 3, 7, 0.
    Frame({Down(0, 9, 9)});
    ASSERT_EQ(state.touchCount(), 3);
    EXPECT_EQ(state.GetTouch(0).fingerId, 3);
    EXPECT_EQ(state.GetTouch(1).fingerId, 7);
    EXPECT_EQ(state.GetTouch(2).fingerId, 0);
    EXPECT_EQ(state.GetTouch(2).phase, TouchPhase::Began);
    EXPECT_EQ(state.GetTouch(2).startPosition, Vector2(9, 9));
    ASSERT_NE(state.FindTouch(7), nullptr);
    EXPECT_EQ(state.FindTouch(7)->position, Vector2(3, 3));
    EXPECT_EQ(state.FindTouch(5), nullptr);
}

TEST_F(InputStateTest, ChangesWithinOneFrameAreSpreadOverFramesInOrder) {
    // A tap between two frames, then two taps between two frames: every phase is seen once.
    Frame({Down(0, 10, 10), Up(0, 12, 10)});
    ExpectTouches({{0, TouchPhase::Began, {10, 10}, {0, 0}}}, "tap frame 1");
    Frame();
    ExpectTouches({{0, TouchPhase::Ended, {12, 10}, {2, 0}}}, "tap frame 2");
    // One finger shows at most one begin or end per frame, so these four events take four frames.
    Frame({Down(0, 50, 50), Lift(0), Down(0, 60, 60), Lift(0)});
    ExpectTouches({{0, TouchPhase::Began, {50, 50}, {0, 0}}}, "double tap frame 1");
    Frame();
    ExpectTouches({{0, TouchPhase::Ended, {50, 50}, {0, 0}}}, "double tap frame 2");
    Frame();
    ExpectTouches({{0, TouchPhase::Began, {60, 60}, {0, 0}}}, "double tap frame 3");
    Frame();
    ExpectTouches({{0, TouchPhase::Ended, {60, 60}, {0, 0}}}, "double tap frame 4");
    Frame();
    ExpectTouches({}, "after");
    EXPECT_EQ(state.queuedCount(), 0);

    // A key tapped between two frames is held for one frame and released on the next; other keys and
    // fingers are not held back by it.
    Frame({Key(true, KeyCode::Space), Key(false, KeyCode::Space), Key(true, KeyCode::C), Down(1, 5, 5)});
    EXPECT_TRUE(state.GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(state.GetKey(KeyCode::Space));
    EXPECT_FALSE(state.GetKeyUp(KeyCode::Space));
    // C was fed after the waiting release of Space and still applies now: waiting is per key or
    // finger, not for the whole queue.
    EXPECT_TRUE(state.GetKeyDown(KeyCode::C));
    ASSERT_NE(state.FindTouch(1), nullptr);
    Frame();
    EXPECT_FALSE(state.GetKey(KeyCode::Space));
    EXPECT_TRUE(state.GetKeyUp(KeyCode::Space));
    EXPECT_TRUE(state.GetKey(KeyCode::C));
}

TEST_F(InputStateTest, KeysAreDownHeldAndUpOnTheRightFrames) {
    struct Step {
        std::vector<InputEvent> events;
        bool down, held, up;
    };
    const std::vector<Step> steps = {
        {{}, false, false, false},
        {{Key(true, KeyCode::LeftShift)}, true, true, false},
        {{Key(true, KeyCode::LeftShift)}, false, true, false},  // a repeat changes nothing
        {{}, false, true, false},
        {{Key(false, KeyCode::LeftShift)}, false, false, true},
        {{Key(false, KeyCode::LeftShift)}, false, false, false},  // a release of a key that is up
        {{}, false, false, false},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        Frame(steps[i].events);
        const std::string when = "frame " + std::to_string(i + 1);
        EXPECT_EQ(state.GetKeyDown(KeyCode::LeftShift), steps[i].down) << when;
        EXPECT_EQ(state.GetKey(KeyCode::LeftShift), steps[i].held) << when;
        EXPECT_EQ(state.GetKeyUp(KeyCode::LeftShift), steps[i].up) << when;
        EXPECT_EQ(state.anyKey(), steps[i].held) << when;
        EXPECT_EQ(state.anyKeyDown(), steps[i].down) << when;
    }
    // None, a negative value and Count name no real key, and a lookup with them has to read as not
    // pressed.
    EXPECT_FALSE(state.GetKey(KeyCode::None));
    EXPECT_FALSE(state.GetKey(static_cast<KeyCode>(-3)));
    EXPECT_FALSE(state.GetKey(KeyCode::Count));
}

TEST_F(InputStateTest, ButtonsFollowTheirKeys) {
    // Either key of a pair is enough, as RightControl alone shows below. Jump is not set up here,
    // since a new InputState already has it on Space.
    state.SetButton("Fire1", KeyCode::LeftControl, KeyCode::RightControl);
    Frame({Key(true, KeyCode::Space), Key(true, KeyCode::RightControl)});
    EXPECT_TRUE(state.GetButtonDown("Jump"));
    EXPECT_TRUE(state.GetButton("Jump"));
    EXPECT_TRUE(state.GetButton("Fire1"));
    EXPECT_FALSE(state.GetButton("Submit"));
    Frame({Key(false, KeyCode::Space)});
    EXPECT_TRUE(state.GetButtonUp("Jump"));
    EXPECT_FALSE(state.GetButton("Jump"));
    // Rebinding replaces the keys.
    state.SetButton("Jump", KeyCode::J);
    Frame({Key(true, KeyCode::J), Key(true, KeyCode::Space)});
    EXPECT_TRUE(state.GetButton("Jump"));
    // Space is still held, so a false reading proves that the old key no longer drives Jump.
    Frame({Key(false, KeyCode::J)});
    EXPECT_FALSE(state.GetButton("Jump"));
}

TEST_F(InputStateTest, RawAxesReadArrowsAndWasd) {
    struct Case {
        std::vector<KeyCode> held;
        float horizontal, vertical;
    };
    // Keys of one direction do not add up and opposite ones cancel: UpArrow with W gives 1, not 2,
    // and LeftArrow with D gives 0.
    const std::vector<Case> cases = {
        {{}, 0, 0},
        {{KeyCode::RightArrow}, 1, 0},
        {{KeyCode::D}, 1, 0},
        {{KeyCode::A}, -1, 0},
        {{KeyCode::LeftArrow, KeyCode::D}, 0, 0},
        {{KeyCode::W}, 0, 1},
        {{KeyCode::UpArrow, KeyCode::W}, 0, 1},
        {{KeyCode::DownArrow}, 0, -1},
        {{KeyCode::S, KeyCode::A}, -1, -1},
    };
    for (const Case& c : cases) {
        // Keys held by the case before would otherwise stay down and add to this one, as no
        // releases are fed.
        state.Clear();
        std::vector<InputEvent> events;
        for (KeyCode k : c.held)
            events.push_back(Key(true, k));
        Frame(events);
        EXPECT_EQ(state.GetAxisRaw("Horizontal"), c.horizontal) << "case with " << c.held.size() << " keys";
        EXPECT_EQ(state.GetAxisRaw("Vertical"), c.vertical) << "case with " << c.held.size() << " keys";
    }
}

TEST_F(InputStateTest, SmoothedAxisGlidesSnapsAndFallsBack) {
    // Sensitivity and gravity 3 per second: a tenth of a second moves the value by 0.3.
    Frame({Key(true, KeyCode::D)}, 0.1f);
    EXPECT_NEAR(state.GetAxis("Horizontal"), 0.3f, 1e-5f);
    Frame({}, 0.1f);
    EXPECT_NEAR(state.GetAxis("Horizontal"), 0.6f, 1e-5f);
    // At 3 per second a whole second would carry 0.6 to 3.6; the value stops at 1.
    Frame({}, 1.0f);
    EXPECT_FLOAT_EQ(state.GetAxis("Horizontal"), 1.0f);
    // Releasing glides back to 0.
    Frame({Key(false, KeyCode::D)}, 0.1f);
    EXPECT_NEAR(state.GetAxis("Horizontal"), 0.7f, 1e-5f);
    // Pressing the other way snaps through 0 first.
    Frame({Key(true, KeyCode::A)}, 0.1f);
    // From 0.7 a plain glide would give 0.4; snapping drops the value to 0 first, and 0.3 the
    // other way makes -0.3.
    EXPECT_NEAR(state.GetAxis("Horizontal"), -0.3f, 1e-5f);
    EXPECT_EQ(state.GetAxisRaw("Horizontal"), -1.0f);

    // Without snapping it glides through.
    AxisSettings slow{.name = "Horizontal",
                      .negative = KeyCode::LeftArrow,
                      .positive = KeyCode::RightArrow,
                      .sensitivity = 1.0f,
                      .gravity = 1.0f,
                      .snap = false};
    state.SetAxis(slow);
    // A is still held and the value stands at -0.3; the glide below counts on starting from 0 with
    // no key down.
    state.Clear();
    Frame({Key(true, KeyCode::RightArrow)}, 0.5f);
    // The 0.5 s at 1 per second brought the value to 0.5; now 0.25 s takes it down to 0.25. With
    // snapping it would read -0.25.
    Frame({Key(false, KeyCode::RightArrow), Key(true, KeyCode::LeftArrow)}, 0.25f);
    // The release and the new press are different keys, so both apply this frame.
    EXPECT_NEAR(state.GetAxis("Horizontal"), 0.25f, 1e-5f);
    // A value below the dead zone reads 0.
    state.SetAxis({.name = "Tiny", .positive = KeyCode::T, .sensitivity = 0.001f});
    // 0.001 per second for 0.5 s gives 0.0005, which is not zero but lies inside the dead zone;
    // the raw value has no such limit and reads 1.
    Frame({Key(true, KeyCode::T)}, 0.5f);
    EXPECT_EQ(state.GetAxis("Tiny"), 0.0f);
    EXPECT_EQ(state.GetAxisRaw("Tiny"), 1.0f);
}

TEST_F(InputStateTest, UnknownAxisOrButtonReadsNothingAndIsReportedOnce) {
    // The log counts are shared by the whole process, so earlier errors must not be part of the 2
    // expected below.
    log::ResetCounts();
    EXPECT_EQ(state.GetAxis("Horizontl"), 0.0f);
    EXPECT_EQ(state.GetAxisRaw("Horizontl"), 0.0f);
    EXPECT_FALSE(state.GetButton("Jmup"));
    EXPECT_FALSE(state.GetButtonDown("Jmup"));
    // Four reads make two errors, one per unknown name: the second read of the axis and of the
    // button stays silent.
    EXPECT_EQ(log::Count(LogLevel::Error), 2);
}

TEST_F(InputStateTest, MouseActsAsOneTouchWhileTheLeftButtonIsHeld) {
    Frame({Mouse(InputEventKind::MouseMove, 0, 5, 5)});
    EXPECT_EQ(state.touchCount(), 0);
    EXPECT_TRUE(state.mousePresent());
    EXPECT_EQ(state.mousePosition(), Vector2(5, 5));
    Frame({Mouse(InputEventKind::MouseDown, 0, 100, 200)});
    ExpectTouches({{kMouseTouchId, TouchPhase::Began, {100, 200}, {0, 0}}}, "press");
    EXPECT_TRUE(state.GetTouch(0).isMouse());
    EXPECT_TRUE(state.GetMouseButtonDown(0));
    Frame({Mouse(InputEventKind::MouseMove, 0, 130, 180)});
    ExpectTouches({{kMouseTouchId, TouchPhase::Moved, {130, 180}, {30, -20}}}, "drag");
    // The right button is a button, not a touch; a finger alongside is a touch of its own.
    Frame({Mouse(InputEventKind::MouseDown, 1, 130, 180), Down(0, 400, 400)});
    ExpectTouches({{kMouseTouchId, TouchPhase::Stationary, {130, 180}, {0, 0}},
                   {0, TouchPhase::Began, {400, 400}, {0, 0}}},
                  "right button and a finger");
    EXPECT_TRUE(state.GetMouseButton(1));
    Frame({Mouse(InputEventKind::MouseUp, 0, 140, 180)});
    EXPECT_TRUE(state.GetMouseButtonUp(0));
    EXPECT_EQ(state.FindTouch(kMouseTouchId)->phase, TouchPhase::Ended);
    EXPECT_EQ(state.FindTouch(kMouseTouchId)->position, Vector2(140, 180));
    Frame({Mouse(InputEventKind::MouseMove, 0, 150, 180)});
    EXPECT_EQ(state.FindTouch(kMouseTouchId), nullptr);

    // Switched off, the mouse makes no touch.
    state.SetSimulateTouchWithMouse(false);
    Frame({Mouse(InputEventKind::MouseDown, 0, 10, 10)});
    EXPECT_TRUE(state.GetMouseButton(0));
    EXPECT_EQ(state.FindTouch(kMouseTouchId), nullptr);
}

TEST_F(InputStateTest, MouseAxesReadThisFramesMovementTimesTheirSensitivity) {
    // The first report only places the mouse.
    Frame({Mouse(InputEventKind::MouseMove, 0, 400, 900)});
    // With no earlier position to measure from, (400, 900) counts as no movement; taken from (0,
    // 0) it would read 40.
    EXPECT_EQ(state.GetAxis("Mouse X"), 0.0f);
    EXPECT_EQ(state.GetAxis("Mouse Y"), 0.0f);
    // Every move of the frame counts (0.1 per pixel, y up), buttons or not.
    Frame({Mouse(InputEventKind::MouseMove, 0, 410, 880), Mouse(InputEventKind::MouseDown, 0, 430, 870)});
    EXPECT_NEAR(state.GetAxis("Mouse X"), 3.0f, 1e-5f);
    EXPECT_NEAR(state.GetAxisRaw("Mouse Y"), -3.0f, 1e-5f);
    EXPECT_EQ(state.mouseDelta(), Vector2(30, -30));
    // A still mouse reads zero at once; the keys' axes are untouched by it.
    Frame();
    EXPECT_EQ(state.GetAxis("Mouse X"), 0.0f);
    EXPECT_EQ(state.GetAxis("Horizontal"), 0.0f);
    state.SetAxis({.name = "Mouse X", .sensitivity = 1.0f, .source = AxisSource::MouseX});
    Frame({Mouse(InputEventKind::MouseMove, 0, 425, 870)});
    // From 430 to 425 at sensitivity 1 is -5: a mouse axis is not held to the range from -1 to 1.
    EXPECT_NEAR(state.GetAxis("Mouse X"), -5.0f, 1e-5f);
}

TEST_F(InputStateTest, ScrollCountsForOneFrame) {
    Frame({InputEvent::Wheel({0, 1}), InputEvent::Wheel({0.5f, 2})});
    EXPECT_EQ(state.mouseScrollDelta(), Vector2(0.5f, 3));
    Frame();
    EXPECT_EQ(state.mouseScrollDelta(), Vector2(0, 0));
}

TEST_F(InputStateTest, LosingFocusReleasesEverythingHeld) {
    Frame({Key(true, KeyCode::W), Mouse(InputEventKind::MouseDown, 0, 10, 10), Down(2, 50, 50)});
    // W was pressed this very frame, Space is still waiting in the queue: both are let go in order.
    Frame({Key(true, KeyCode::LeftShift), Key(true, KeyCode::Space), Key(false, KeyCode::Space),
           Key(true, KeyCode::Space), InputEvent::App(InputEventKind::FocusLost)});
    EXPECT_TRUE(state.GetKeyUp(KeyCode::W));
    EXPECT_TRUE(state.GetMouseButtonUp(0));
    // A finger is canceled by the loss of focus, whereas the mouse touch ends as if the button had
    // been let go.
    EXPECT_EQ(state.FindTouch(2)->phase, TouchPhase::Canceled);
    EXPECT_EQ(state.FindTouch(kMouseTouchId)->phase, TouchPhase::Ended);
    // Its press shows in this frame, so the release that the focus loss brings has to wait for the
    // next one.
    EXPECT_TRUE(state.GetKeyDown(KeyCode::LeftShift));
    // Space shows its first press in the frame above and then needs three more for up, down and
    // the final release; the fourth leaves room to spare.
    for (int i = 0; i < 4; ++i)
        Frame();
    EXPECT_FALSE(state.anyKey());
    EXPECT_EQ(state.touchCount(), 0);
    EXPECT_FALSE(state.GetMouseButton(0));
    EXPECT_EQ(state.queuedCount(), 0);
}

TEST_F(InputStateTest, EventsBeyondTheQueueAreDroppedAndCounted) {
    log::ResetCounts();
    // The moves belong to a finger that never went down; they take up room in the queue all the
    // same, because nothing is sorted out before Update.
    for (int i = 0; i < InputState::kQueueCapacity + 88; ++i)
        state.Feed(Move(0, static_cast<float>(i), 0));
    EXPECT_EQ(state.queuedCount(), InputState::kQueueCapacity);
    EXPECT_EQ(state.droppedCount(), 88);
    EXPECT_EQ(log::Count(LogLevel::Warning), 1);
    // Moves, unlike presses and releases, do not wait for one another, so one Update empties a
    // full queue.
    Frame();
    EXPECT_EQ(state.queuedCount(), 0);
}

TEST_F(InputStateTest, OutOfRangeIdsAndTouchIndexesAreHarmless) {
    log::ResetCounts();
    // Finger ids run from 0 to kMaxFingers - 1, so -1 and kMaxFingers lie just outside on either
    // side.
    Frame({Down(-1, 1, 1), Down(InputState::kMaxFingers, 1, 1), Mouse(InputEventKind::MouseDown, 7, 1, 1),
           Key(true, KeyCode::None)});
    EXPECT_EQ(state.touchCount(), 0);
    EXPECT_FALSE(state.anyKey());
    EXPECT_EQ(state.GetTouch(0).fingerId, 0);
    EXPECT_EQ(log::Count(LogLevel::Error), 1);
    // More fingers than there are slots: the extra one is not seen.
    std::vector<InputEvent> many;
    for (int i = 0; i < InputState::kMaxFingers; ++i)
        many.push_back(Down(i, 1, 1));
    many.push_back(Mouse(InputEventKind::MouseDown, 0, 1, 1));
    Frame(many);
    EXPECT_EQ(state.touchCount(), InputState::kMaxTouches);
}

TEST_F(InputStateTest, FeedingAndUpdatingAllocateNothingOnceWarm) {
    // Feeds the state directly instead of through Frame, whose std::vector parameter would
    // allocate by itself and spoil the count.
    auto frames = [&](int aCount) {
        for (int i = 0; i < aCount; ++i) {
            const float x = static_cast<float>(i % 50);
            const InputEvent events[] = {Down(0, x, 1),
                                         Move(0, x + 1, 2),
                                         Down(1, 5, 5),
                                         Key(true, KeyCode::A),
                                         Key(false, KeyCode::A),
                                         Mouse(InputEventKind::MouseDown, 0, x, x),
                                         Mouse(InputEventKind::MouseMove, 0, x + 2, x),
                                         Mouse(InputEventKind::MouseUp, 0, x, x),
                                         Lift(0),
                                         Cancel(1),
                                         InputEvent::Wheel({0, 1}),
                                         InputEvent::App(InputEventKind::FocusLost)};
            for (const InputEvent& e : events)
                state.Feed(e);
            state.Update(1.0f / 60.0f);
            (void)state.GetAxis("Horizontal");
            (void)state.GetButton("Jump");
        }
    };
    // Anything that allocates on first use does so here, before the counter exists; after that no
    // frame may allocate.
    frames(5);
    quarrow::test::AllocationCounter counter;
    frames(200);
    EXPECT_EQ(counter.Count(), 0);
}

TEST(InputFacadeTest, ReadsTheInstalledStateAndConvertsThroughTheUiHook) {
    InputState state;
    // The facade keeps a pointer to this local state, so it has to be taken back before the
    // function ends. The checks here are EXPECT, which goes on after a failure, so the resets
    // further down are still reached.
    Input::SetCurrent(&state);
    state.Feed(InputEvent::Key(true, KeyCode::E));
    state.Feed(InputEvent::Mouse(InputEventKind::MouseMove, 0, {7, 8}));
    state.Update(0.016f);
    EXPECT_TRUE(Input::GetKey(KeyCode::E));
    EXPECT_EQ(Input::pointerPosition(), Vector2(7, 8));
    state.Feed(InputEvent::Touch(InputEventKind::TouchDown, 4, {30, 40}));
    state.Update(0.016f);
    EXPECT_EQ(Input::touchCount(), 1);
    // A touch takes precedence over the mouse, which still stands at (7, 8).
    EXPECT_EQ(Input::pointerPosition(), Vector2(30, 40));

    EXPECT_EQ(Input::ScreenToUi({10, 20}), Vector2(10, 20));
    Input::SetScreenToUi([](Vector2 aPoint) { return aPoint * 0.5f; });
    EXPECT_EQ(Input::ScreenToUi({10, 20}), Vector2(5, 10));
    // The hook is static and would go on halving points in later tests.
    Input::SetScreenToUi(nullptr);
    EXPECT_EQ(Input::ScreenToUi({10, 20}), Vector2(10, 20));

    Input::SetCurrent(nullptr);
    EXPECT_FALSE(Input::GetKey(KeyCode::E));
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
