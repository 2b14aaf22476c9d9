#pragma once
// InputRecorder: writes every event that goes through the event pump to an input script, so that a
// session can be replayed later (InputScriptPlayer) or turned into a test.
//
// Lines carry frame stamps counted from Start, which a replay with the same frame pacing reproduces
// exactly. Writing goes through a stdio buffer; recording allocates nothing per event.

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/core/event.h"
#include "platform/input/input_event.h"

namespace platform {

class EventPump;

class InputRecorder {
public:
    InputRecorder() = default;
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Starts writing aPath (replacing it); false, with the reason logged, when it cannot be opened.
    // aScreenWidth and aScreenHeight go into the header comment.
    bool Start(const std::string& aPath, EventPump& aPump, int aScreenWidth = 0, int aScreenHeight = 0);
    // Flushes and closes the file.
    void Stop();
    bool recording() const { return _file != nullptr; }
    int64_t linesWritten() const { return _lines; }

private:
    void Write(const InputEvent& aEvent);

    std::FILE* _file = nullptr;
    EventPump* _pump = nullptr;
    Subscription _subscription;
    int64_t _startFrame = 0;
    int64_t _lines = 0;
};

}  // namespace platform
