// Input scripts: parsing, error reports, timing of playback through the event pump, headless runs and
// the recorder's round trip.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/time.h"
#include "platform/input/event_pump.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "platform/input/input_service.h"
#include "platform/runtime/application.h"
#include "platform/system/app_events.h"
#include "tests/support/log_capture.h"

using namespace platform;

namespace {

// QUARROW_TEST_DATA has to be defined by the build as a string naming the test data directory.
const std::string kData = std::string(QUARROW_TEST_DATA) + "/input/";

// Positions and deltas are compared exactly, so the round-trip tests fail if formatting loses even
// the last bit of a float. The text of console lines is not compared here; those tests check it
// themselves.
bool SameEvent(const InputEvent& aA, const InputEvent& aB) {
    return aA.kind == aB.kind && aA.key == aB.key && aA.id == aB.id && aA.hasPosition == aB.hasPosition &&
           aA.position == aB.position && aA.delta == aB.delta;
}

TEST(InputScriptParseTest, ReadsEveryCommandWithItsStamp) {
    const InputScript s = InputScript::Parse(
        "# comment line\n"
        "\n"
        "t=1.50 touch down 0 414 900\n"
        "t=1.60 touch move 0 414 700   # trailing comment\n"
        "frame=120 touch up 0\n"
        "frame=121 touch up 3 1.5 -2\n"
        "frame=122 touch cancel 9\n"
        "t=2.0 key down Space\n"
        "t=2 key up leftshift\n"
        "t=2.5\tmouse down left 10 20\n"
        "t=2.5 mouse up 2 10 20\n"
        "t=2.5 mouse move 11 21\n"
        "t=3 wheel 0 -1\n"
        "t=3 focus lost\n"
        "t=3 focus gained\n"
        "t=3 minimise\n"
        "t=3 restore\n"
        "t=4 quit",
        "inline");
    ASSERT_TRUE(s.ok()) << s.ErrorText();
    // Only the field that belongs to the stamp's kind is compared, seconds for Time and frame for
    // Frame; the other one is filler.
    struct Expected {
        ScriptStamp::Kind stamp;
        double seconds;
        int64_t frame;
        InputEvent event;
        int line;
    };
    const auto T = ScriptStamp::Kind::Time;
    const auto F = ScriptStamp::Kind::Frame;
    const std::vector<Expected> expected = {
        {T, 1.5, 0, InputEvent::Touch(InputEventKind::TouchDown, 0, {414, 900}), 3},
        {T, 1.6, 0, InputEvent::Touch(InputEventKind::TouchMove, 0, {414, 700}), 4},
        {F, 0, 120, InputEvent::TouchEnd(InputEventKind::TouchUp, 0), 5},
        {F, 0, 121, InputEvent::Touch(InputEventKind::TouchUp, 3, {1.5f, -2}), 6},
        {F, 0, 122, InputEvent::TouchEnd(InputEventKind::TouchCancel, 9), 7},
        {T, 2.0, 0, InputEvent::Key(true, KeyCode::Space), 8},
        {T, 2.0, 0, InputEvent::Key(false, KeyCode::LeftShift), 9},
        {T, 2.5, 0, InputEvent::Mouse(InputEventKind::MouseDown, 0, {10, 20}), 10},
        {T, 2.5, 0, InputEvent::Mouse(InputEventKind::MouseUp, 2, {10, 20}), 11},
        {T, 2.5, 0, InputEvent::Mouse(InputEventKind::MouseMove, 0, {11, 21}), 12},
        {T, 3.0, 0, InputEvent::Wheel({0, -1}), 13},
        {T, 3.0, 0, InputEvent::App(InputEventKind::FocusLost), 14},
        {T, 3.0, 0, InputEvent::App(InputEventKind::FocusGained), 15},
        {T, 3.0, 0, InputEvent::App(InputEventKind::Minimised), 16},
        {T, 3.0, 0, InputEvent::App(InputEventKind::Restored), 17},
        {T, 4.0, 0, InputEvent::App(InputEventKind::QuitRequested), 18},
    };
    ASSERT_EQ(s.entries().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const InputScriptEntry& e = s.entries()[i];
        SCOPED_TRACE("entry " + std::to_string(i));
        EXPECT_EQ(e.stamp.kind, expected[i].stamp);
        if (e.stamp.kind == T) {
            EXPECT_DOUBLE_EQ(e.stamp.seconds, expected[i].seconds);
        } else {
            EXPECT_EQ(e.stamp.frame, expected[i].frame);
        }
        EXPECT_TRUE(SameEvent(e.event, expected[i].event));
        EXPECT_EQ(e.line, expected[i].line);
    }
}

TEST(InputScriptParseTest, BadLinesNameTheFileTheLineAndTheProblem) {
    struct Case {
        const char* line;
        const char* message;
    };
    // Each message is a fragment to be found in the error, not the whole text. Numbers are covered
    // at their edges: nan and negative times, fractional and negative frames, and finger ids just
    // outside 0 to 9.
    const std::vector<Case> cases = {
        {"touch down 0 1 2", "a line starts with a stamp"},
        {"t=abc touch down 0 1 2", "bad time 't=abc'"},
        {"t=-1 touch down 0 1 2", "bad time 't=-1'"},
        {"t=nan touch down 0 1 2", "bad time 't=nan'"},
        {"frame=1.5 touch up 0", "bad frame 'frame=1.5'"},
        {"frame=-2 touch up 0", "bad frame 'frame=-2'"},
        {"t=1", "missing command after the stamp"},
        {"t=1 tuch down 0 1 2", "unknown command 'tuch'"},
        {"t=1 touch", "touch needs an action"},
        {"t=1 touch press 0 1 2", "unknown touch action 'press'"},
        {"t=1 touch down", "missing finger id"},
        {"t=1 touch down 10 1 2", "finger id '10' is not 0..9"},
        {"t=1 touch down -1 1 2", "finger id '-1' is not 0..9"},
        {"t=1 touch down x 1 2", "finger id 'x' is not 0..9"},
        {"t=1 touch down 0 1", "touch down ID X Y"},
        {"t=1 touch move 0 1 y", "bad number 'y'"},
        {"t=1 touch up 0 1", "touch up ID [X Y]"},
        {"t=1 touch down 0 1 2 3", "unexpected '3' after the command"},
        {"t=1 key down Spcae", "unknown key 'Spcae'"},
        {"t=1 key down", "missing key name"},
        {"t=1 key press Space", "key needs 'down' or 'up'"},
        {"t=1 mouse down 3 1 2", "mouse button '3' is not 0, 1, 2"},
        {"t=1 mouse click 0 1 2", "mouse needs 'down', 'up' or 'move'"},
        {"t=1 mouse move 1", "mouse move X Y"},
        {"t=1 wheel 1", "wheel needs two steps"},
        {"t=1 focus away", "focus needs 'lost' or 'gained'"},
        {"t=1 quit now", "unexpected 'now'"},
        {"t=1 touch down 0 1 2 a b c d e", "unexpected 'a' after the command"},
        {"t=1 console", "console needs a command line"},
        {"t=1 console    # only a comment", "console needs a command line"},
    };
    for (const Case& c : cases) {
        // The bad line always comes third, after a comment and a valid command. The valid command
        // gives the check for empty entries its meaning: one good line does not survive next to a
        // bad one.
        const InputScript s =
            InputScript::Parse(std::string("# header\nt=0 key down A\n") + c.line + "\n", "x.txt");
        // One bad line makes one error, even where several words are wrong, as with the five
        // surplus words a to e.
        ASSERT_EQ(s.errors().size(), 1u) << c.line;
        const std::string& error = s.errors()[0];
        // Searching backwards from position 0 can only match at the very start, so this is a
        // prefix test.
        EXPECT_EQ(error.rfind("x.txt:3: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << "line: " << c.line << "\nerror: " << error;
        EXPECT_NE(error.find(c.line), std::string::npos) << "the error quotes the line: " << error;
        EXPECT_TRUE(s.entries().empty()) << "a script with errors keeps no entries";
    }
}

TEST(InputScriptParseTest, ConsoleLinesKeepTheRestOfTheLineAsTyped) {
    const InputScript s = InputScript::Parse(
        "frame=3 console save.WriteData\n"
        "t=0.5   console   set hero.position [7, 0, 12.5]   # teleport\n"
        "t=0.6 console set a.b one two three four five six seven eight nine\n",
        "console.txt");
    ASSERT_TRUE(s.ok()) << s.ErrorText();
    ASSERT_EQ(s.entries().size(), 3u);
    // Spaces around the command line and a trailing comment are cut off. The number of words is
    // not limited, unlike for touch or key commands, where a surplus word is an error.
    const char* lines[] = {"save.WriteData", "set hero.position [7, 0, 12.5]",
                           "set a.b one two three four five six seven eight nine"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(s.entries()[i].event.kind, InputEventKind::ConsoleLine);
        EXPECT_EQ(s.entries()[i].text, lines[i]);
    }
    EXPECT_EQ(s.entries()[1].stamp.kind, ScriptStamp::Kind::Time);
    EXPECT_DOUBLE_EQ(s.entries()[1].stamp.seconds, 0.5);

    // The recorder's form of a console line reads back as the same line.
    char command[128];
    // FormatCommand returns a length above zero on success and writes the command without a stamp,
    // so the caller has to put one in front before parsing it.
    ASSERT_GT(InputScript::FormatCommand(InputEvent::Console("set hero.position [1, 2, 3]"), command,
                                         sizeof(command)),
              0u);
    const InputScript back = InputScript::Parse(std::string("frame=0 ") + command, "round trip");
    ASSERT_TRUE(back.ok()) << back.ErrorText();
    EXPECT_EQ(back.entries()[0].text, "set hero.position [1, 2, 3]");
}

TEST(InputScriptParseTest, StampsMayNotGoBackwards) {
    const InputScript s = InputScript::Parse(
        "t=1.5 key down A\nframe=9 key up A\nt=1.2 key down B\nframe=3 key up B\nt=1.5 key up B\n",
        "order.txt");
    // Times and frames are each checked against earlier stamps of their own kind: 1.2 fails
    // against 1.5, and 3 fails against 9. The last line repeats 1.5 and passes, since equal stamps
    // are allowed. Getting both errors also shows that parsing goes on after the first.
    ASSERT_EQ(s.errors().size(), 2u) << s.ErrorText();
    EXPECT_EQ(s.errors()[0],
              "order.txt:3: time goes backwards: t=1.2 comes after t=1.5: \"t=1.2 key down B\"");
    EXPECT_NE(s.errors()[1].find("order.txt:4: frames go backwards: frame=3 comes after frame=9"),
              std::string::npos);
}

TEST(InputScriptParseTest, FilesReportEveryBadLineAndUnreadableFiles) {
    const InputScript bad = InputScript::Load(kData + "bad_lines.txt");
    ASSERT_FALSE(bad.ok());
    ASSERT_EQ(bad.errors().size(), 7u) << bad.ErrorText();
    const int lines[] = {3, 4, 5, 6, 7, 8, 9};
    for (size_t i = 0; i < bad.errors().size(); ++i) {
        const std::string prefix = kData + "bad_lines.txt:" + std::to_string(lines[i]) + ": ";
        EXPECT_EQ(bad.errors()[i].rfind(prefix, 0), 0u) << bad.errors()[i];
    }
    // A file that cannot be read gives a script with one error rather than an exception, so
    // callers can handle it like any other script that is not ok.
    const InputScript missing = InputScript::Load(kData + "no_such_script.txt");
    ASSERT_EQ(missing.errors().size(), 1u);
    EXPECT_NE(missing.errors()[0].find("cannot read input script '" + kData + "no_such_script.txt'"),
              std::string::npos);

    const InputScript good = InputScript::Load(kData + "two_fingers.txt");
    EXPECT_TRUE(good.ok()) << good.ErrorText();
    EXPECT_EQ(good.entries().size(), 11u);
}

TEST(InputScriptParseTest, FormattedCommandsParseBackToTheSameEvents) {
    // Values such as 0.1f, 1791.99f and 123456.7f need enough digits to read back as the same
    // float; with six significant digits the last would become 123457. Touch up occurs with and
    // without a position because hasPosition must survive too.
    const std::vector<InputEvent> events = {
        InputEvent::Touch(InputEventKind::TouchDown, 0, {414.25f, 900.125f}),
        InputEvent::Touch(InputEventKind::TouchMove, 9, {0.1f, 1791.99f}),
        InputEvent::Touch(InputEventKind::TouchUp, 2, {3, 4}),
        InputEvent::TouchEnd(InputEventKind::TouchUp, 2),
        InputEvent::TouchEnd(InputEventKind::TouchCancel, 5),
        InputEvent::Key(true, KeyCode::KeypadEnter),
        InputEvent::Key(false, KeyCode::BackQuote),
        InputEvent::Mouse(InputEventKind::MouseDown, 1, {-5, 7}),
        InputEvent::Mouse(InputEventKind::MouseUp, 0, {5, 7}),
        InputEvent::Mouse(InputEventKind::MouseMove, 0, {1e-3f, 123456.7f}),
        InputEvent::Wheel({-1.5f, 2}),
        InputEvent::App(InputEventKind::FocusLost),
        InputEvent::App(InputEventKind::FocusGained),
        InputEvent::App(InputEventKind::Minimised),
        InputEvent::App(InputEventKind::Restored),
        InputEvent::App(InputEventKind::QuitRequested),
    };
    for (const InputEvent& e : events) {
        char command[128];
        ASSERT_GT(InputScript::FormatCommand(e, command, sizeof(command)), 0u);
        const InputScript s = InputScript::Parse(std::string("frame=0 ") + command, "round trip");
        ASSERT_TRUE(s.ok()) << s.ErrorText();
        ASSERT_EQ(s.entries().size(), 1u);
        EXPECT_TRUE(SameEvent(s.entries()[0].event, e)) << command;
    }
    // Four bytes cannot hold the touch command. The result is then 0 with an empty string, so a
    // cut-off command can never be taken for a whole one.
    char tiny[4];
    EXPECT_EQ(InputScript::FormatCommand(events[0], tiny, sizeof(tiny)), 0u);
    EXPECT_EQ(tiny[0], '\0');
    EXPECT_EQ(InputScript::FormatCommand(InputEvent::Key(true, KeyCode::None), tiny, sizeof(tiny)), 0u);
}

// A headless application at 60 frames per second with the input service, a clean clock and clean
// application reports.
class ScriptedRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock, the application reports and the event pump are reached through static
        // functions and outlive a single test. Without these resets, frame numbers would not start
        // at 1 and a quit requested by one test could carry over into the next.
        Time::Reset();
        AppEvents::Reset();
        EventPump::Current().Reset();
    }
    void TearDown() override {
        AppEvents::Reset();
        EventPump::Current().Reset();
        Time::Reset();
    }

    // The fixed step makes time stamps independent of the speed of the machine: frame n ends n/60
    // seconds after the start. Tests that call Frame themselves pass -1 instead of a frame count.
    static ApplicationSettings Settings(int64_t aFrames) {
        ApplicationSettings s;
        s.fixedFrameTime = 1.0f / 60.0f;
        s.frameLimit = aFrames;
        return s;
    }

    // Runs aScript headless for aFrames frames and writes one line per frame of what input showed.
    static std::vector<std::string> Journal(const std::string& aScriptPath, int64_t aFrames,
                                            const std::string& aRecordPath = {}) {
        // Some tests call Journal twice, and SetUp only covers the first call. The second run must
        // also start at frame 1 with no keys or touches left over, or the journals could not be
        // compared.
        Time::Reset();
        EventPump::Current().Reset();
        // The application is declared before the input service that is built on it, so the service
        // is destroyed first.
        Application app(Settings(aFrames));
        InputService input(app, {.headless = true,
                                 .screenWidth = 828,
                                 .screenHeight = 1792,
                                 .scriptPath = aScriptPath,
                                 .recordPath = aRecordPath});
        std::vector<std::string> journal;
        // The hook sees input that has already been applied for the frame. It writes into the
        // local journal by reference, which works because it runs inside app.Run, before the
        // function returns.
        app.AddHook(FramePhase::BeforeUpdate, [&] {
            std::ostringstream line;
            line << Time::frameCount() << ":";
            for (int i = 0; i < Input::touchCount(); ++i) {
                // Each touch is written as id, phase number, position and change. For example, [0
                // 1 414,700 d0,-200] is finger 0 in phase 1 at 414,700, having moved 200 down in y
                // since the frame before.
                const Touch& t = Input::GetTouch(i);
                line << " [" << t.fingerId << " " << static_cast<int>(t.phase) << " " << t.position.x << ","
                     << t.position.y << " d" << t.deltaPosition.x << "," << t.deltaPosition.y << "]";
            }
            if (Input::GetKey(KeyCode::Space)) line << " space";
            if (Input::GetButtonDown("Jump")) line << " jump-down";
            if (Input::GetButtonUp("Jump")) line << " jump-up";
            journal.push_back(line.str());
        });
        app.Run();
        return journal;
    }
};

TEST_F(ScriptedRunTest, HeadlessScriptGivesTheExpectedPhasesAndPositionsWithoutSdl) {
    const std::vector<std::string> journal = Journal(kData + "two_fingers.txt", 16);
    // In these lines phase 0 marks a touch's first frame, 1 a frame with movement, 2 one without,
    // and 3 or 4 its last. An ended touch is still listed for that last frame and gone in the
    // next, as finger 0 is after frame 6. The id -1 in frames 12 to 14 cannot come from a touch
    // command, since those accept only 0 to 9.
    const std::vector<std::string> expected = {
        "1: [0 0 414,900 d0,0]",
        "2: [0 2 414,900 d0,0]",
        "3: [0 1 414,700 d0,-200] [1 0 600,300 d0,0]",
        "4: [0 2 414,700 d0,0] [1 2 600,300 d0,0]",
        "5: [0 2 414,700 d0,0] [1 1 650,300 d50,0]",
        "6: [0 3 414,700 d0,0] [1 2 650,300 d0,0]",
        "7: [1 2 650,300 d0,0]",
        "8: [1 4 650,300 d0,0] space jump-down",
        "9: space",
        "10: jump-up",
        "11:",
        "12: [-1 0 20,30 d0,0]",
        "13: [-1 1 25,40 d5,10]",
        "14: [-1 3 25,40 d0,0]",
        "15:",
        "16:",
    };
    EXPECT_EQ(journal, expected);
    // SDL_WasInit returns a mask of the running subsystems, and zero means none. It covers the
    // whole process, so a test that left SDL running before this one would make it fail.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u) << "a headless run starts no part of SDL";
}

TEST_F(ScriptedRunTest, TheSameScriptGivesTheSameFramesEveryRun) {
    EXPECT_EQ(Journal(kData + "two_fingers.txt", 20), Journal(kData + "two_fingers.txt", 20));
}

TEST_F(ScriptedRunTest, RecordingAReplayWritesAScriptThatReplaysTheSameFrames) {
    // The process id in the name keeps test processes running side by side from writing to the
    // same file.
    const std::string recorded =
        ::testing::TempDir() + "quarrow_recorded_input_" + std::to_string(::getpid()) + ".txt";
    // The service that records is destroyed when Journal returns, so the file is loaded only after
    // its writer is gone.
    const std::vector<std::string> original = Journal(kData + "two_fingers.txt", 16, recorded);
    const InputScript script = InputScript::Load(recorded);
    ASSERT_TRUE(script.ok()) << script.ErrorText();
    EXPECT_EQ(script.entries().size(), 11u);
    // The recording is stamped with frame numbers, not times, so an event is replayed in the very
    // frame it was recorded in.
    EXPECT_EQ(script.entries().front().stamp.kind, ScriptStamp::Kind::Frame);
    EXPECT_EQ(Journal(recorded, 16), original);
    std::remove(recorded.c_str());
}

TEST_F(ScriptedRunTest, ScriptedApplicationEventsReachAppEventsAndQuitEndsTheRun) {
    const std::string path =
        ::testing::TempDir() + "quarrow_app_events_input_" + std::to_string(::getpid()) + ".txt";
    {
        // The inner block closes the stream, and so flushes it, before the input service opens the
        // same path.
        std::ofstream f(path);
        f << "frame=2 key down W\nframe=3 focus lost\nframe=5 minimise\nframe=6 restore\nframe=7 focus "
             "gained\n"
             "frame=9 quit\n";
    }
    // The limit lies far above the scripted quit at frame 9, so a quit that was ignored would show
    // up as a run of 100 frames.
    Application app(Settings(100));
    InputService input(app, {.headless = true, .scriptPath = path});
    std::vector<std::string> seen;
    // The address of seen serves as the key of the subscription. The callback refers to local
    // variables, so it is removed by that key before the test ends.
    AppEvents::EventPause.Subscribe(&seen, [&](bool aPaused) {
        seen.push_back(std::to_string(Time::frameCount()) + (aPaused ? " pause" : " resume"));
    });
    // Starts as true so that the test fails if frame 4 is never reached. W goes down in frame 2
    // and focus is lost in frame 3, with no key up in the script, so only the loss of focus can
    // have released it.
    bool heldAfterFocusLoss = true;
    app.AddHook(FramePhase::BeforeUpdate, [&] {
        if (Time::frameCount() == 4) heldAfterFocusLoss = Input::GetKey(KeyCode::W);
    });
    EXPECT_EQ(app.Run(), 9) << "the scripted quit ends Run after its frame";
    AppEvents::EventPause.UnsubscribeAll(&seen);
    // Minimising in frame 5 reports nothing, as the application is already paused. Restoring in
    // frame 6 does not resume it because focus is still missing; that takes the focus gained in
    // frame 7.
    EXPECT_EQ(seen, (std::vector<std::string>{"3 pause", "7 resume"}));
    EXPECT_FALSE(heldAfterFocusLoss) << "losing focus lets go of held keys";
    EXPECT_TRUE(AppEvents::IsQuitRequested());
    EXPECT_TRUE(input.player().finished());
    std::remove(path.c_str());
}

TEST_F(ScriptedRunTest, ConsoleLinesAreRaisedAtTheirStampInFileOrderAndWarnedWithoutAListener) {
    Application app(Settings(-1));
    InputService input(app, {.headless = true});
    std::vector<std::string> heard;
    // Subscribe returns a handle that is needed to unsubscribe below. Each line arrives as a
    // string_view and is copied into a string, so the list does not depend on the script's
    // storage.
    const Subscription listening =
        EventPump::Current().EventConsoleLine.Subscribe([&](std::string_view aLine) {
            heard.push_back(std::to_string(Time::frameCount()) + " " + std::string(aLine) +
                            (Input::GetKey(KeyCode::A) ? " (A held)" : ""));
        });
    input.PlayScript(
        InputScript::Parse("frame=2 console first\nframe=3 key down A\nframe=3 console get hero\n"
                           "t=0.1 console set hero.position [1, 2, 3]\n",
                           "console"));
    // Eight frames are enough: the last entry is due at 0.1 s, which is frame 6 at 60 frames per
    // second.
    for (int i = 0; i < 8; ++i)
        app.Frame();
    EventPump::Current().EventConsoleLine.Unsubscribe(listening);
    // Lines run in the Input phase, before the frame's key changes are applied.
    EXPECT_EQ(heard,
              (std::vector<std::string>{"2 first", "3 get hero", "6 set hero.position [1, 2, 3] (A held)"}));

    quarrow::test::LogCapture log;
    // Frame stamps count from the call to PlayScript. That is why frame=1 is due in the very next
    // frame, although the application has already run eight. The listener is gone by now, so the
    // line ends up as a warning that quotes it.
    input.PlayScript(InputScript::Parse("frame=1 console save.WriteData\n", "nobody listens"));
    app.Frame();
    const std::vector<std::string> warnings = log.Texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("save.WriteData"), std::string::npos) << warnings[0];
}

TEST_F(ScriptedRunTest, AScriptWithErrorsIsReportedAndNotPlayed) {
    quarrow::test::LogCapture log;
    Application app(Settings(3));
    InputService input(app, {.headless = true, .scriptPath = kData + "bad_lines.txt"});
    app.Run();
    const std::vector<std::string> errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(kData + "bad_lines.txt:4: unknown key 'Spcae'"), std::string::npos) << errors[0];
    EXPECT_FALSE(input.player().playing());
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(ScriptedRunTest, TimeStampsCountFromTheStartOfPlayback) {
    Application app(Settings(-1));
    InputService input(app, {.headless = true});
    // Half a second passes before playback starts. If stamps counted from the start of the
    // application, 0.1 s would already be over and A would go down in the first frame of the loop.
    for (int i = 0; i < 30; ++i)
        app.Frame();
    input.PlayScript(InputScript::Parse("frame=2 key down B\nt=0.1 key down A\n", "late"));
    // Zero means the key was never seen. The loop counts from 1 so that i equals the script's own
    // frame number.
    int aFrame = 0, bFrame = 0;
    for (int i = 1; i <= 10; ++i) {
        app.Frame();
        if (Input::GetKeyDown(KeyCode::A)) aFrame = i;
        if (Input::GetKeyDown(KeyCode::B)) bFrame = i;
    }
    EXPECT_EQ(aFrame, 6) << "0.1 s at 60 frames per second is the sixth frame";
    EXPECT_EQ(bFrame, 2);

    // Entries keep file order: one stamped earlier but written later waits for those before it.
    input.PlayScript(InputScript::Parse("t=0.1 key up A\nframe=2 key up B\n", "ordered"));
    // The values left by the first loop are cleared, or the 6 already in aFrame would pass without
    // any key going up. Both keys are still held from the first script, so releasing them is a
    // real change. B is stamped for frame 2 but written after A's 0.1 s, so both go up in frame 6.
    aFrame = bFrame = 0;
    for (int i = 1; i <= 10; ++i) {
        app.Frame();
        if (Input::GetKeyUp(KeyCode::A)) aFrame = i;
        if (Input::GetKeyUp(KeyCode::B)) bFrame = i;
    }
    EXPECT_EQ(aFrame, 6);
    EXPECT_EQ(bFrame, 6);
}

}  // namespace
