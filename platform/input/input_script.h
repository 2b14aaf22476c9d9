#pragma once
// InputScript: timed input events read from a text file, for tests and replays.
//
//   # a two-finger pinch
//   t=1.50 touch down 0 414 900
//   t=1.60 touch move 0 414 700
//   frame=120 touch up 0
//   t=2.0 key down Space
//
// One event per line: a stamp (t=SECONDS since playback started, or frame=N, the N-th frame of
// playback) and a command. docs/input.md lists the commands. A script that has errors keeps none of its
// entries; each error names the file and the line.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input_event.h"

namespace platform {

struct ScriptStamp {
    enum class Kind : uint8_t { Time, Frame };
    Kind kind = Kind::Time;
    double seconds = 0.0;
    int64_t frame = 0;
};

struct InputScriptEntry {
    ScriptStamp stamp;
    InputEvent event;
    // The line of a console event (event.text is left empty in the entry: the player points it here
    // when it dispatches the event).
    std::string text;
    // 1-based line in the source.
    int line = 0;
};

class InputScript {
public:
    InputScript() = default;

    // Parses a whole script; aSourceName (usually the file's path) starts every error message.
    static InputScript Parse(std::string_view aText, std::string_view aSourceName);
    // Reads and parses a file; a file that cannot be read is an error too.
    static InputScript Load(const std::string& aPath);

    bool ok() const { return _errors.empty(); }
    // "path:line: what is wrong (the line)", in line order.
    const std::vector<std::string>& errors() const { return _errors; }
    // All errors in one text, one per line.
    std::string ErrorText() const;
    const std::vector<InputScriptEntry>& entries() const { return _entries; }
    const std::string& sourceName() const { return _sourceName; }

    // Writes aEvent as a command ("touch down 0 414 900", "console set hero.speed 1") into aBuffer,
    // NUL-terminated; returns the length, or 0 when the event has no script form or the buffer is too
    // small. Allocates nothing.
    static size_t FormatCommand(const InputEvent& aEvent, char* aBuffer, size_t aSize);

private:
    std::vector<InputScriptEntry> _entries;
    std::vector<std::string> _errors;
    std::string _sourceName;
};

}  // namespace platform
