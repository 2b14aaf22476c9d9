// Synthetic SDL events through the pump: fingers, the mouse, keys, window and application events. SDL's
// event queue runs without video.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/core/time.h"
#include "platform/input/event_pump.h"
#include "platform/input/input.h"
#include "platform/input/input_service.h"
#include "platform/input/sdl_keys.h"
#include "platform/runtime/application.h"
#include "platform/system/app_events.h"
#include "tests/support/alloc_counter.h"

using namespace platform;

namespace {

// Each test pushes events into SDL's own queue and then calls app->Frame(), during which the
// InputService has the pump poll them. The results are read through the static Input and AppEvents
// and the shared EventPump. That state outlives a test, so both SetUp and TearDown reset it.
class EventPumpTest : public ::testing::Test {
protected:
    // The order matters: the statics are cleared before the application exists, and the service is
    // built last because it takes the application by reference.
    void SetUp() override {
        Time::Reset();
        AppEvents::Reset();
        EventPump::Current().Reset();
        ApplicationSettings s;
        s.fixedFrameTime = 1.0f / 60.0f;
        app = std::make_unique<Application>(s);
        input = std::make_unique<InputService>(*app, InputSettings{.screenWidth = 800, .screenHeight = 600});
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a pump
        // that did not start.
        ASSERT_TRUE(EventPump::Current().initialised());
        // Drops whatever SDL queued while starting, so the first frame handles just the events the
        // test pushed.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // The video check runs while the service is still alive. The events check has to follow
    // input.reset(), since destroying the service is what shuts that subsystem down. The service
    // goes before the application it refers to.
    void TearDown() override {
        EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "the pump never starts SDL video";
        input.reset();
        app.reset();
        EXPECT_EQ(SDL_WasInit(SDL_INIT_EVENTS), 0u) << "the service stops what it started";
        AppEvents::Reset();
        EventPump::Current().Reset();
    }

    // SDL copies the event into its queue, so a local is enough. SDL_PushEvent returns 1 when the
    // event was queued, 0 when a filter dropped it and a negative value on error.
    static void Push(SDL_Event aEvent) { ASSERT_EQ(SDL_PushEvent(&aEvent), 1) << SDL_GetError(); }
    // SDL gives finger positions as fractions of the window, 0 to 1 from the top left, and its
    // finger ids are arbitrary numbers. The device id is a parameter so that a test can bring in a
    // second touch device.
    static void Finger(uint32_t aType, SDL_FingerID aFinger, float aX, float aY, SDL_TouchID aDevice = 7) {
        SDL_Event e{};
        e.type = aType;
        e.tfinger.touchId = aDevice;
        e.tfinger.fingerId = aFinger;
        e.tfinger.x = aX;
        e.tfinger.y = aY;
        Push(e);
    }
    // Positions are window points from the top left. An aWhich of SDL_TOUCH_MOUSEID marks a mouse
    // event that SDL made out of a touch.
    static void MouseButton(uint32_t aType, uint8_t aButton, int aX, int aY, uint32_t aWhich = 0) {
        SDL_Event e{};
        e.type = aType;
        e.button.which = aWhich;
        e.button.button = aButton;
        e.button.x = aX;
        e.button.y = aY;
        Push(e);
    }
    // The relative motion fields stay 0, so a delta that a test sees must come from comparing
    // positions.
    static void MouseMotion(int aX, int aY, uint32_t aWhich = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.which = aWhich;
        e.motion.x = aX;
        e.motion.y = aY;
        Push(e);
    }
    // The scancode is the one key identifier filled in; the layout-dependent sym stays 0, so keys
    // have to be mapped by scancode.
    static void KeyEvent(uint32_t aType, SDL_Scancode aScancode, uint8_t aRepeat = 0) {
        SDL_Event e{};
        e.type = aType;
        e.key.keysym.scancode = aScancode;
        e.key.repeat = aRepeat;
        Push(e);
    }
    // The window id is a set 3, so a test can check that it is passed on. What the two data values
    // mean depends on aKind: for a size change they are width and height.
    static void Window(uint8_t aKind, int aData1 = 0, int aData2 = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = aKind;
        e.window.windowID = 3;
        e.window.data1 = aData1;
        e.window.data2 = aData2;
        Push(e);
    }
    static void Simple(uint32_t aType) {
        SDL_Event e{};
        e.type = aType;
        Push(e);
    }

    // Declared before input, so that by reverse destruction order the service still goes first if
    // TearDown's resets are not reached.
    std::unique_ptr<Application> app;
    std::unique_ptr<InputService> input;
};

TEST_F(EventPumpTest, FingersBecomeNumberedTouchesInScreenPixelsFromTheBottomLeft) {
    Finger(SDL_FINGERDOWN, 1234, 0.25f, 0.25f);
    app->Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // On the 800 by 600 screen x is 0.25 * 800 = 200. SDL's y counts down and the input's y counts
    // up, so y is (1 - 0.25) * 600 = 450.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(200, 450));

    // SDL's id 99 becomes number 1 because 0 is still taken. Its y of 1.0 is the bottom edge,
    // which reads as 0.
    Finger(SDL_FINGERDOWN, 99, 0.5f, 1.0f);
    Finger(SDL_FINGERMOTION, 1234, 0.375f, 0.25f);
    app->Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::FindTouch(0)->phase, TouchPhase::Moved);
    // The finger went from 0.25 * 800 = 200 to 0.375 * 800 = 300, hence 100 across and nothing up.
    EXPECT_EQ(Input::FindTouch(0)->deltaPosition, Vector2(100, 0));
    EXPECT_EQ(Input::FindTouch(1)->phase, TouchPhase::Began);
    EXPECT_EQ(Input::FindTouch(1)->position, Vector2(400, 0));

    // The first finger lifts; a new finger gets the lowest free number again.
    Finger(SDL_FINGERUP, 1234, 0.375f, 0.5f);
    app->Frame();
    EXPECT_EQ(Input::FindTouch(0)->phase, TouchPhase::Ended);
    // The lift carries a position of its own, and the ended touch reports it: (0.375 * 800, (1 -
    // 0.5) * 600).
    EXPECT_EQ(Input::FindTouch(0)->position, Vector2(300, 300));
    // Number 0 is free again once the frame that showed it as Ended has passed. The new finger
    // takes it although its SDL id and device differ, and the top left corner becomes (0, 600).
    Finger(SDL_FINGERDOWN, 5555, 0.0f, 0.0f, /*aDevice=*/8);
    app->Frame();
    ASSERT_NE(Input::FindTouch(0), nullptr);
    EXPECT_EQ(Input::FindTouch(0)->phase, TouchPhase::Began);
    EXPECT_EQ(Input::FindTouch(0)->position, Vector2(0, 600));
    EXPECT_EQ(Input::FindTouch(1)->phase, TouchPhase::Stationary);

    // Motion of a finger that never came down is ignored.
    Finger(SDL_FINGERMOTION, 4242, 0.9f, 0.9f);
    app->Frame();
    EXPECT_EQ(Input::touchCount(), 2);
}

TEST_F(EventPumpTest, TheMouseIsOneTouchAndTouchScreenMiceAreIgnored) {
    MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 100);
    app->Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, kMouseTouchId);
    // Mouse points are flipped as well: 600 - 100 = 500.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 500));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    MouseMotion(150, 50);
    // If this report were taken as the mouse, the position below would read (300, 300) instead of
    // (150, 550).
    MouseMotion(300, 300, SDL_TOUCH_MOUSEID);
    // SDL numbers the left button 1 and the right button 3, while the input numbers them 0 and 1,
    // so the translation is a mapping and not a subtraction.
    MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 150, 50);
    app->Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // Moving from SDL's y of 100 to 50 is a move up the screen, so the y delta is positive.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(50, 50));
    EXPECT_EQ(Input::mousePosition(), Vector2(150, 550));
    EXPECT_TRUE(Input::GetMouseButton(1));

    MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 150, 50, SDL_TOUCH_MOUSEID);
    app->Frame();
    EXPECT_TRUE(Input::GetMouseButton(0)) << "a touch screen's mouse report is not the mouse";
    MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 160, 50);
    app->Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    // High-DPI: window points become drawable pixels.
    EventPump::Current().SetPixelsPerPoint(2.0f);
    MouseMotion(100, 100);
    app->Frame();
    // The scale is applied before the flip: x is 100 * 2 = 200 and y is 600 - 100 * 2 = 400. The
    // screen size is already in pixels and is not scaled.
    EXPECT_EQ(Input::mousePosition(), Vector2(200, 400));
}

TEST_F(EventPumpTest, KeysDriveKeysAxesAndButtonsAndRepeatsAreIgnored) {
    KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W);
    KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
    app->Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    // SDL sends a repeat as a further SDL_KEYDOWN with the repeat field set. It must not look like
    // a new press, so below GetKeyDown is false while GetKey stays true.
    KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W, /*aRepeat=*/1);
    KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_NONUSBACKSLASH);  // a key the game has no name for
    app->Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    KeyEvent(SDL_KEYUP, SDL_SCANCODE_W);
    app->Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    // The raw axis drops to 0 in the frame of the release, with no glide.
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);
}

TEST_F(EventPumpTest, WindowEventsReachTheirHandlerAfterTheScreenSizeIsKnown) {
    std::vector<WindowEvent> seen;
    int widthSeenByHandler = 0;
    // The address of seen is the token that UnsubscribeAll later matches. The handler reads the
    // screen width from inside the callback and not after the frame.
    EventPump::Current().EventWindow.Subscribe(&seen, [&](const WindowEvent& aEvent) {
        seen.push_back(aEvent);
        widthSeenByHandler = Input::screenWidth();
    });
    // EventSdl passes on the unprocessed SDL events, so the count must equal the two events
    // pushed.
    int raw = 0;
    EventPump::Current().EventSdl.Subscribe(&raw, [&](const SDL_Event&) { ++raw; });
    Window(SDL_WINDOWEVENT_SIZE_CHANGED, 1024, 768);
    Window(SDL_WINDOWEVENT_EXPOSED);
    app->Frame();
    // The handlers capture locals by reference and the pump outlives the test. They are removed
    // before the first ASSERT, because a failed ASSERT returns from the test at once.
    EventPump::Current().EventWindow.UnsubscribeAll(&seen);
    EventPump::Current().EventSdl.UnsubscribeAll(&raw);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].kind, WindowEventKind::SizeChanged);
    EXPECT_EQ(seen[0].windowId, 3u);
    EXPECT_EQ(seen[0].data1, 1024);
    EXPECT_EQ(seen[0].data2, 768);
    EXPECT_EQ(seen[1].kind, WindowEventKind::Exposed);
    EXPECT_EQ(widthSeenByHandler, 1024);
    EXPECT_EQ(Input::screenHeight(), 768);
    EXPECT_EQ(raw, 2);
}

TEST_F(EventPumpTest, FocusAndMinimiseArePublishedAndBridgedToAppEvents) {
    // Three sources write into one list, so the final comparison also checks the order between
    // them, such as "blur" from the pump ahead of "pause" from AppEvents.
    std::vector<std::string> seen;
    EventPump& pump = EventPump::Current();
    pump.EventFocusChanged.Subscribe(&seen,
                                     [&](bool aFocused) { seen.push_back(aFocused ? "focus" : "blur"); });
    pump.EventMinimisedChanged.Subscribe(&seen, [&](bool aMin) { seen.push_back(aMin ? "min" : "restore"); });
    AppEvents::EventPause.Subscribe(&seen,
                                    [&](bool aPaused) { seen.push_back(aPaused ? "pause" : "resume"); });

    KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_D);
    app->Frame();
    ASSERT_TRUE(Input::GetKey(KeyCode::D));
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    // A second loss in a row changes nothing, so the list holds a single "blur" and a single
    // "pause".
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    app->Frame();
    EXPECT_FALSE(pump.focused());
    EXPECT_FALSE(AppEvents::IsFocused());
    EXPECT_TRUE(AppEvents::IsPaused());
    EXPECT_FALSE(Input::GetKey(KeyCode::D)) << "a key held when the focus went is released";
    // The application is already paused for the lost focus, so this adds the Minimised reason and
    // "min" but no second "pause".
    Window(SDL_WINDOWEVENT_MINIMIZED);
    app->Frame();
    EXPECT_TRUE(AppEvents::IsPausedFor(PauseReason::Minimised));
    // Restoring takes away one reason and leaves the focus one, so "resume" comes only after the
    // focus is gained.
    Window(SDL_WINDOWEVENT_RESTORED);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    app->Frame();
    EXPECT_FALSE(AppEvents::IsPaused());
    // Entering the background and the foreground is reported like minimising and restoring. With
    // the focus held, that is the sole reason to pause, so both events together give "min",
    // "pause", "restore", "resume" in one frame.
    Simple(SDL_APP_DIDENTERBACKGROUND);
    Simple(SDL_APP_DIDENTERFOREGROUND);
    app->Frame();

    pump.EventFocusChanged.UnsubscribeAll(&seen);
    pump.EventMinimisedChanged.UnsubscribeAll(&seen);
    AppEvents::EventPause.UnsubscribeAll(&seen);
    EXPECT_EQ(seen, (std::vector<std::string>{"blur", "pause", "min", "restore", "focus", "resume", "min",
                                              "pause", "restore", "resume"}));
}

TEST_F(EventPumpTest, AQuitEventIsPublishedBridgedAndStopsTheApplication) {
    int quits = 0;
    // Counting instead of setting a flag shows that one SDL_QUIT is published exactly once.
    EventPump::Current().EventQuitRequested.Subscribe(&quits, [&] { ++quits; });
    Simple(SDL_QUIT);
    app->Frame();
    EventPump::Current().EventQuitRequested.UnsubscribeAll(&quits);
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(AppEvents::IsQuitRequested());
    EXPECT_TRUE(app->quitRequested());
}

TEST_F(EventPumpTest, PollingAllocatesNothingOnceWarm) {
    // Finger 1 and key A go down and up within the same frame, so holding changes over to later
    // frames is part of what is measured.
    auto frames = [&](int aCount) {
        for (int i = 0; i < aCount; ++i) {
            Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
            Finger(SDL_FINGERMOTION, 1, 0.6f, 0.5f);
            Finger(SDL_FINGERUP, 1, 0.6f, 0.5f);
            KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_A);
            KeyEvent(SDL_KEYUP, SDL_SCANCODE_A);
            MouseMotion(i % 100, 5);
            app->Frame();
        }
    };
    frames(10);
    // Created after ten warm-up frames, which give buffers time to grow, so only the next hundred
    // frames are counted.
    quarrow::test::AllocationCounter counter;
    frames(100);
    EXPECT_EQ(counter.Count(), 0);
}

TEST(SdlKeysTest, EveryKeyHasAScancodeThatMapsBack) {
    // Value 0 is left out. Two keys sharing a scancode or a name would fail here, since the way
    // back can yield just one of them.
    for (int k = 1; k < kKeyCodeCount; ++k) {
        const KeyCode key = static_cast<KeyCode>(k);
        const SDL_Scancode code = ScancodeFromKey(key);
        EXPECT_NE(code, SDL_SCANCODE_UNKNOWN) << KeyName(key);
        EXPECT_EQ(KeyFromScancode(code), key) << KeyName(key);
        EXPECT_EQ(KeyFromName(KeyName(key)), key);
    }
    // A round trip would still pass if two keys had swapped scancodes, so some pairs are pinned.
    // SDL orders the digits 1 to 9 and then 0, on the main row and the keypad alike, which makes 0
    // the place where arithmetic on the first digit goes wrong.
    EXPECT_EQ(KeyFromScancode(SDL_SCANCODE_A), KeyCode::A);
    EXPECT_EQ(KeyFromScancode(SDL_SCANCODE_0), KeyCode::Alpha0);
    EXPECT_EQ(KeyFromScancode(SDL_SCANCODE_9), KeyCode::Alpha9);
    EXPECT_EQ(KeyFromScancode(SDL_SCANCODE_KP_0), KeyCode::Keypad0);
    EXPECT_EQ(KeyFromScancode(SDL_SCANCODE_F12), KeyCode::F12);
    EXPECT_EQ(KeyFromScancode(SDL_SCANCODE_UNKNOWN), KeyCode::None);
    // Names are matched without regard to case but must be whole: "Shift" alone names neither side
    // and gives None.
    EXPECT_EQ(KeyFromName("leftshift"), KeyCode::LeftShift);
    EXPECT_EQ(KeyFromName("Shift"), KeyCode::None);
}

}  // namespace
