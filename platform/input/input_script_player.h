#pragma once
// InputScriptPlayer: feeds a script's events into the event pump when their stamps come due.
//
// Stamps count from Start: t=S is due in the first frame whose unscaled clock has advanced S seconds
// since Start, frame=N in the N-th frame after Start (frame=0 and frame=1 both mean the first). Entries
// fire in file order, each no earlier than its stamp, so events due in the same frame keep their order.
// With a fixed frame time the same script gives the same frames every run.

#include <cstdint>

#include "platform/input/input_script.h"

namespace platform {

class EventPump;
class InputState;

class InputScriptPlayer {
public:
    // Plays aScript from the current clock on (it should be free of errors; one with errors plays nothing).
    void Start(InputScript aScript);
    void Stop();

    // Dispatches every entry that is due in the current frame (call once per frame, before the input
    // state's Update).
    void Feed(EventPump& aPump, InputState& aInput);

    bool playing() const { return _playing; }
    // Started and every entry has been fed.
    bool finished() const { return _started && !_playing; }
    // Entries fed so far.
    int position() const { return static_cast<int>(_next); }
    const InputScript& script() const { return _script; }

private:
    InputScript _script;
    size_t _next = 0;
    double _startTime = 0.0;
    int64_t _startFrame = 0;
    bool _playing = false;
    bool _started = false;
};

}  // namespace platform
