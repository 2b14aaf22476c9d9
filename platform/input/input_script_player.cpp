/*
 * Replays a parsed script against the clock and frame count noted in Start. Each Feed dispatches
 * entries from _next on until one is not yet due, and playing ends once the last has gone out.
 */
#include "platform/input/input_script_player.h"

#include <utility>

#include "platform/core/time.h"
#include "platform/input/event_pump.h"

namespace platform {
namespace {
// Frame times such as 1/60 do not add up to round decimals exactly; a stamp this close counts as reached.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

void InputScriptPlayer::Start(InputScript aScript) {
    _script = std::move(aScript);
    _next = 0;
    _startTime = Time::unscaledTime();
    _startFrame = Time::frameCount();
    _started = true;
    _playing = _script.ok() && !_script.entries().empty();
}

void InputScriptPlayer::Stop() {
    _playing = false;
}

void InputScriptPlayer::Feed(EventPump& aPump, InputState& aInput) {
    if (!_playing) return;
    const double elapsed = Time::unscaledTime() - _startTime;
    const int64_t frames = Time::frameCount() - _startFrame;
    const auto& entries = _script.entries();
    while (_next < entries.size()) {
        const InputScriptEntry& e = entries[_next];
        const bool due = e.stamp.kind == ScriptStamp::Kind::Time ? elapsed + kTimeTolerance >= e.stamp.seconds
                                                                 : frames >= e.stamp.frame;
        // Stops at the first entry that is not due, even if a later one with the other kind of
        // stamp already is; this keeps file order.
        if (!due) break;
        ++_next;
        if (e.event.kind == InputEventKind::ConsoleLine) {
            // The stored entry is const, so a copy gets the text.
            InputEvent console = e.event;
            console.text = e.text;
            aPump.Dispatch(console, aInput);
            continue;
        }
        aPump.Dispatch(e.event, aInput);
    }
    if (_next >= entries.size()) _playing = false;
}

}  // namespace platform
