/*
 * Turns script text into timed input events, and single events back into command text. Parse walks
 * the text line by line: it cuts comments, checks the stamp and hands the remaining words to
 * CommandParser, except for console lines, whose text is cut straight out of the line. It goes on
 * after a bad line so that one run reports the other faulty lines too, but a single error empties
 * the entry list at the end. Load puts file reading in front of Parse and reports a read failure
 * through the same error list. FormatCommand writes the grammar that CommandParser reads, so the
 * two have to change together.
 */
#include "platform/input/input_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/input/input_state.h"
#include "platform/system/atomic_file.h"

namespace platform {
namespace {

constexpr const char* kCommands = "touch, key, mouse, wheel, focus, minimise, restore, quit, console";

// '\n' is absent because Parse has already split on it; '\r' is here so that lines ending in CRLF
// parse like the others.
bool IsSpace(char aChar) {
    return aChar == ' ' || aChar == '\t' || aChar == '\r' || aChar == '\v' || aChar == '\f';
}

// The result is a view into the same characters, not a copy. Parse relies on that when it works
// out offsets within a line.
std::string_view Trim(std::string_view aText) {
    while (!aText.empty() && IsSpace(aText.front()))
        aText.remove_prefix(1);
    while (!aText.empty() && IsSpace(aText.back()))
        aText.remove_suffix(1);
    return aText;
}

// The words of one line (at most kMaxWords; more make the count read kMaxWords + 1).
struct Words {
    static constexpr int kMaxWords = 8;
    // Views into the text given to Split, which therefore has to outlive this object.
    std::string_view word[kMaxWords];
    // Can be 9 while only 8 words are stored, so an index into word has to be checked against
    // kMaxWords as well.
    int count = 0;
};

Words Split(std::string_view aText) {
    Words w;
    size_t i = 0;
    while (i < aText.size()) {
        while (i < aText.size() && IsSpace(aText[i]))
            ++i;
        // Blanks at the end of the text lead here; without the check they would add an empty word.
        if (i >= aText.size()) break;
        const size_t start = i;
        while (i < aText.size() && !IsSpace(aText[i]))
            ++i;
        // The ninth word is not stored: the count becomes 9 as an overflow mark and the scan
        // stops.
        if (w.count == Words::kMaxWords) {
            w.count = Words::kMaxWords + 1;
            break;
        }
        w.word[w.count++] = aText.substr(start, i - start);
    }
    return w;
}

// The whole text has to be a number: "1.5x" fails because ptr stops at the x, and empty text fails
// in from_chars. "inf" and "nan" do parse, which is why isfinite is checked last. from_chars
// ignores the locale, so the decimal sign is a point on every machine.
bool ParseDouble(std::string_view aText, double& aOut) {
    const char* end = aText.data() + aText.size();
    auto [ptr, ec] = std::from_chars(aText.data(), end, aOut);
    return ec == std::errc() && ptr == end && std::isfinite(aOut);
}

// Text such as "3.0" fails because ptr stops at the point, and a value too large for 64 bits is an
// error rather than a wrapped number.
bool ParseInt(std::string_view aText, int64_t& aOut) {
    const char* end = aText.data() + aText.size();
    auto [ptr, ec] = std::from_chars(aText.data(), end, aOut);
    return ec == std::errc() && ptr == end;
}

std::string Quote(std::string_view aText) {
    return "'" + std::string(aText) + "'";
}

// Parses one line's command (the words after the stamp) into an event; an empty return means success.
class CommandParser {
public:
    CommandParser(const Words& aWords, int aFirst) : _w(aWords), _at(aFirst) {}

    // Each branch takes its words through Next, which advances _at, so whatever is left afterwards
    // is surplus. aOut may already be written when an error comes back; the caller has to discard
    // it then.
    std::string Parse(InputEvent& aOut) {
        const std::string_view command = Next();
        // Split stores no empty words, so an empty view from Next means that the words have run
        // out.
        if (command.empty())
            return "missing command after the stamp (commands: " + std::string(kCommands) + ")";
        std::string error;
        if (command == "touch") {
            error = Touch(aOut);
        } else if (command == "key") {
            error = Key(aOut);
        } else if (command == "mouse") {
            error = Mouse(aOut);
        } else if (command == "wheel") {
            Vector2 d;
            error = Position(d, "wheel needs two steps: wheel DX DY");
            // Built even when Position failed; the error check after the branches still rejects
            // the line.
            aOut = InputEvent::Wheel(d);
        } else if (command == "focus") {
            const std::string_view what = Next();
            if (what == "lost") {
                aOut = InputEvent::App(InputEventKind::FocusLost);
            } else if (what == "gained") {
                aOut = InputEvent::App(InputEventKind::FocusGained);
            } else {
                error = "focus needs 'lost' or 'gained'";
            }
        } else if (command == "minimise") {
            aOut = InputEvent::App(InputEventKind::Minimised);
        } else if (command == "restore") {
            aOut = InputEvent::App(InputEventKind::Restored);
        } else if (command == "quit") {
            aOut = InputEvent::App(InputEventKind::QuitRequested);
        } else {
            return "unknown command " + Quote(command) + " (commands: " + kCommands + ")";
        }
        // The command's own error goes first, since words left over after a failed command say
        // little about the cause.
        if (!error.empty()) return error;
        // The min keeps the index inside the array when count is 9. For "t=1 quit now" count is 3
        // and _at is 2 after quit, so 'now' is reported.
        if (_at < std::min(_w.count, Words::kMaxWords))
            return "unexpected " + Quote(_w.word[_at]) + " after the command";
        if (_w.count > Words::kMaxWords) return "too many words for one command";
        return {};
    }

private:
    std::string_view Next() {
        return _at < _w.count && _at < Words::kMaxWords ? _w.word[_at++] : std::string_view{};
    }

    // Takes both words before checking either, and writes aOut only when both are valid numbers.
    // The usage text goes into each error so that the message shows the expected form.
    std::string Position(Vector2& aOut, const char* aUsage) {
        const std::string_view x = Next();
        const std::string_view y = Next();
        if (x.empty() || y.empty()) return aUsage;
        double vx = 0.0, vy = 0.0;
        if (!ParseDouble(x, vx)) return "bad number " + Quote(x) + " (" + aUsage + ")";
        if (!ParseDouble(y, vy)) return "bad number " + Quote(y) + " (" + aUsage + ")";
        aOut = Vector2(static_cast<float>(vx), static_cast<float>(vy));
        return {};
    }

    std::string Touch(InputEvent& aOut) {
        const std::string_view action = Next();
        InputEventKind kind;
        const char* usage;
        bool positionOptional = false;
        if (action == "down") {
            kind = InputEventKind::TouchDown;
            usage = "touch down ID X Y";
        } else if (action == "move") {
            kind = InputEventKind::TouchMove;
            usage = "touch move ID X Y";
        } else if (action == "up") {
            kind = InputEventKind::TouchUp;
            usage = "touch up ID [X Y]";
            positionOptional = true;
        } else if (action == "cancel") {
            kind = InputEventKind::TouchCancel;
            usage = "touch cancel ID [X Y]";
            positionOptional = true;
        } else if (action.empty()) {
            return "touch needs an action: down, move, up or cancel";
        } else {
            return "unknown touch action " + Quote(action) + " (actions: down, move, up, cancel)";
        }
        const std::string_view idText = Next();
        if (idText.empty()) return std::string("missing finger id (") + usage + ")";
        int64_t id = 0;
        // The range is checked on the 64-bit value, before the casts to int below could cut it
        // down to a valid-looking id.
        if (!ParseInt(idText, id) || id < 0 || id >= InputState::kMaxFingers) {
            return "finger id " + Quote(idText) + " is not 0..9 (the mouse is scripted with 'mouse' lines)";
        }
        // For "t=1 touch up 0" count is 4 and _at has reached 4, so the touch ends without a
        // position. One extra word goes on to Position, which fails because Y is missing.
        if (positionOptional && _at >= _w.count) {
            aOut = InputEvent::TouchEnd(kind, static_cast<int>(id));
            return {};
        }
        Vector2 p;
        std::string error = Position(p, usage);
        if (!error.empty()) return error;
        aOut = InputEvent::Touch(kind, static_cast<int>(id), p);
        return {};
    }

    std::string Key(InputEvent& aOut) {
        const std::string_view action = Next();
        if (action != "down" && action != "up")
            return "key needs 'down' or 'up' and a key name: key down Space";
        const std::string_view name = Next();
        if (name.empty()) return "missing key name: key " + std::string(action) + " Space";
        // KeyCode::None doubles as "not found", so a script cannot press it. Recorded key events
        // load again only if KeyFromName accepts the names KeyName returns.
        const KeyCode key = KeyFromName(name);
        if (key == KeyCode::None) {
            return "unknown key " + Quote(name) +
                   " (key names: A..Z, Alpha0..Alpha9, Space, Return, Escape, LeftShift, UpArrow, F1, ... as "
                   "in "
                   "platform/input/key_code.h)";
        }
        aOut = InputEvent::Key(action == "down", key);
        return {};
    }

    std::string Mouse(InputEvent& aOut) {
        const std::string_view action = Next();
        if (action == "move") {
            Vector2 p;
            std::string error = Position(p, "mouse move X Y");
            aOut = InputEvent::Mouse(InputEventKind::MouseMove, 0, p);
            return error;
        }
        if (action != "down" && action != "up") return "mouse needs 'down', 'up' or 'move'";
        const char* usage = action == "down" ? "mouse down BUTTON X Y" : "mouse up BUTTON X Y";
        const std::string_view buttonText = Next();
        // Stays -1 unless a branch below recognises the button, so a missing word ends in the same
        // error as a bad one.
        int button = -1;
        int64_t number = 0;
        if (buttonText == "left") {
            button = 0;
        } else if (buttonText == "right") {
            button = 1;
        } else if (buttonText == "middle") {
            // FormatCommand writes buttons as numbers, so the numeric form has to stay accepted
            // beside the three names.
            button = 2;
        } else if (ParseInt(buttonText, number) && number >= 0 && number < InputState::kMouseButtons) {
            button = static_cast<int>(number);
        }
        if (button < 0) {
            return "mouse button " + Quote(buttonText) + " is not 0, 1, 2, left, right or middle (" + usage +
                   ")";
        }
        Vector2 p;
        std::string error = Position(p, usage);
        aOut = InputEvent::Mouse(action == "down" ? InputEventKind::MouseDown : InputEventKind::MouseUp,
                                 button, p);
        return error;
    }

    // A reference, so the Words object has to outlive the parser.
    const Words& _w;
    // Index of the next word to take. Parse starts it at 1 because word 0 is the stamp.
    int _at;
};

}  // namespace

InputScript InputScript::Parse(std::string_view aText, std::string_view aSourceName) {
    InputScript script;
    script._sourceName = aSourceName;
    // Below any valid stamp, so a first line with t=0 passes. Times and frames are tracked apart:
    // t=2, frame=5, t=3 is in order, while a later t=1 is refused. Equal stamps are allowed.
    double lastTime = -1.0;
    std::string_view lastTimeText;
    int64_t lastFrame = -1;
    int lineNumber = 0;
    size_t start = 0;
    // The <= allows one last pass at the very end of the text. For "a\n" start becomes 2, equal to
    // the size, and that pass sees an empty line; start is then 3 and the loop stops.
    while (start <= aText.size()) {
        size_t end = aText.find('\n', start);
        if (end == std::string_view::npos) end = aText.size();
        const std::string_view raw = aText.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        std::string_view line = raw;
        // The cut comes before the command is looked at, so a console command cannot contain '#'
        // either.
        if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        line = Trim(line);
        if (line.empty()) continue;
        // Quotes the raw line, comment included, so that it can be found in the source. It only
        // records the error; the code that calls it has to skip the line itself.
        auto fail = [&](const std::string& aWhat) {
            script._errors.push_back(std::string(aSourceName) + ":" + std::to_string(lineNumber) + ": " +
                                     aWhat + ": \"" + std::string(Trim(raw)) + "\"");
        };
        const Words words = Split(line);
        // The line is not empty after trimming, so word 0 exists.
        const std::string_view stampText = words.word[0];
        InputScriptEntry entry;
        entry.line = lineNumber;
        if (stampText.starts_with("t=")) {
            double t = 0.0;
            if (!ParseDouble(stampText.substr(2), t) || t < 0.0) {
                fail("bad time " + Quote(stampText) + ": expected t=SECONDS, 0 or more");
                continue;
            }
            if (t < lastTime) {
                fail("time goes backwards: " + std::string(stampText) + " comes after " +
                     std::string(lastTimeText));
                continue;
            }
            // Moved on before the command is parsed, so a line with a good stamp and a bad command
            // still counts for the order check.
            lastTime = t;
            lastTimeText = stampText;
            entry.stamp.kind = ScriptStamp::Kind::Time;
            entry.stamp.seconds = t;
        } else if (stampText.starts_with("frame=")) {
            int64_t f = 0;
            if (!ParseInt(stampText.substr(6), f) || f < 0) {
                fail("bad frame " + Quote(stampText) + ": expected frame=N, a whole number 0 or more");
                continue;
            }
            if (f < lastFrame) {
                fail("frames go backwards: " + std::string(stampText) +
                     " comes after frame=" + std::to_string(lastFrame));
                continue;
            }
            // As with times, the frame counts for the order check even if the rest of the line
            // turns out to be wrong.
            lastFrame = f;
            entry.stamp.kind = ScriptStamp::Kind::Frame;
            entry.stamp.frame = f;
        } else {
            fail("a line starts with a stamp, t=SECONDS or frame=N");
            continue;
        }
        // Handled ahead of CommandParser because the text may run past eight words and its inner
        // spacing has to survive.
        if (words.count > 1 && words.word[1] == "console") {
            // The rest of the line, as typed in the debug console (it may hold any number of words).
            const size_t after =
                static_cast<size_t>(words.word[1].data() - line.data()) + words.word[1].size();
            // The words are views into line, so the pointer difference is an offset. In "t=2
            // console set a  1" console starts at 4 and is 7 long, so the rest starts at 11 and
            // trims to "set a  1", both spaces kept.
            const std::string_view command = Trim(line.substr(after));
            if (command.empty()) {
                fail("console needs a command line: console save.WriteData");
                continue;
            }
            // The event's text stays empty because the entry is about to move into the vector, and
            // a short string's characters move with it; a view taken here could be left dangling.
            entry.event = InputEvent::Console({});
            entry.text = std::string(command);
            script._entries.push_back(std::move(entry));
            continue;
        }
        CommandParser parser(words, 1);
        const std::string error = parser.Parse(entry.event);
        if (!error.empty()) {
            fail(error);
            continue;
        }
        script._entries.push_back(entry);
    }
    // Runs after the last line, so the error list is complete while a faulty script can never be
    // played in part.
    if (!script._errors.empty()) script._entries.clear();
    return script;
}

InputScript InputScript::Load(const std::string& aPath) {
    std::string text;
    std::string error;
    // Only Ok returns from the switch. The other cases go on to build a script with one error and
    // no entries, so ok() is false. For Failed the message comes from Read; for Missing it is
    // replaced.
    switch (AtomicFile::Read(aPath, text, &error)) {
        case ReadStatus::Ok:
            return Parse(text, aPath);
        case ReadStatus::Missing:
            error = "there is no such file";
            break;
        case ReadStatus::Failed:
            break;
    }
    InputScript script;
    script._sourceName = aPath;
    script._errors.push_back("cannot read input script '" + aPath + "': " + error);
    return script;
}

std::string InputScript::ErrorText() const {
    std::string text;
    for (const std::string& e : _errors) {
        // The separator goes in front of every error but the first, so the text does not end in a
        // line break.
        if (!text.empty()) text += '\n';
        text += e;
    }
    return text;
}

size_t InputScript::FormatCommand(const InputEvent& aEvent, char* aBuffer, size_t aSize) {
    if (aSize == 0) return 0;
    const double x = aEvent.position.x;
    const double y = aEvent.position.y;
    // Stays -1 for a kind that no case handles, which the check at the end turns into 0.
    int n = -1;
    switch (aEvent.kind) {
        case InputEventKind::KeyDown:
        case InputEventKind::KeyUp: {
            const std::string_view name = KeyName(aEvent.key);
            // A key without a name has no script form. This returns before anything is written to
            // aBuffer, so callers have to go by the returned length.
            if (name.empty() || aEvent.key == KeyCode::None) return 0;
            n = std::snprintf(aBuffer, aSize, "key %s %.*s",
                              aEvent.kind == InputEventKind::KeyDown ? "down" : "up",
                              static_cast<int>(name.size()), name.data());
            break;
        }
        case InputEventKind::TouchDown:
        case InputEventKind::TouchMove:
            // Nine significant digits are enough to get the same float back when the text is
            // parsed again.
            n = std::snprintf(aBuffer, aSize, "touch %s %d %.9g %.9g",
                              aEvent.kind == InputEventKind::TouchDown ? "down" : "move", aEvent.id, x, y);
            break;
        case InputEventKind::TouchUp:
        case InputEventKind::TouchCancel: {
            const char* action = aEvent.kind == InputEventKind::TouchUp ? "up" : "cancel";
            // An end without a position takes the short form, which CommandParser reads back as an
            // end without a position.
            n = aEvent.hasPosition
                    ? std::snprintf(aBuffer, aSize, "touch %s %d %.9g %.9g", action, aEvent.id, x, y)
                    : std::snprintf(aBuffer, aSize, "touch %s %d", action, aEvent.id);
            break;
        }
        case InputEventKind::MouseDown:
        case InputEventKind::MouseUp:
            n = std::snprintf(aBuffer, aSize, "mouse %s %d %.9g %.9g",
                              aEvent.kind == InputEventKind::MouseDown ? "down" : "up", aEvent.id, x, y);
            break;
        case InputEventKind::MouseMove:
            n = std::snprintf(aBuffer, aSize, "mouse move %.9g %.9g", x, y);
            break;
        case InputEventKind::MouseWheel:
            n = std::snprintf(aBuffer, aSize, "wheel %.9g %.9g", static_cast<double>(aEvent.delta.x),
                              static_cast<double>(aEvent.delta.y));
            break;
        case InputEventKind::FocusGained:
            n = std::snprintf(aBuffer, aSize, "focus gained");
            break;
        case InputEventKind::FocusLost:
            n = std::snprintf(aBuffer, aSize, "focus lost");
            break;
        case InputEventKind::Minimised:
            n = std::snprintf(aBuffer, aSize, "minimise");
            break;
        case InputEventKind::Restored:
            n = std::snprintf(aBuffer, aSize, "restore");
            break;
        case InputEventKind::QuitRequested:
            n = std::snprintf(aBuffer, aSize, "quit");
            break;
        case InputEventKind::ConsoleLine:
            if (aEvent.text.empty()) return 0;
            // The length is passed along with the pointer, so the text needs no terminating NUL.
            n = std::snprintf(aBuffer, aSize, "console %.*s", static_cast<int>(aEvent.text.size()),
                              aEvent.text.data());
            break;
    }
    // snprintf returns the length it wanted to write. "focus lost" has 10 characters and needs a
    // buffer of 11; with 10, n equals aSize and the cut text is cleared rather than handed out as
    // half a command.
    if (n < 0 || static_cast<size_t>(n) >= aSize) {
        aBuffer[0] = '\0';
        return 0;
    }
    return static_cast<size_t>(n);
}

}  // namespace platform
