/*
 * Stores log lines in a ring of reused slots. _first is the oldest slot and _count the number in
 * use; Add and At both work from these two.
 */
#include "platform/console/console_log.h"

#include <algorithm>

namespace platform {

// At least one slot, or the modulo below would divide by 0.
ConsoleLog::ConsoleLog(int aCapacity) : _lines(static_cast<size_t>(std::max(1, aCapacity))) {}

ConsoleLog::~ConsoleLog() {
    StopListening();
}

void ConsoleLog::Add(LogLevel aLevel, std::string_view aText) {
    const int cap = capacity();
    int slot;
    if (_count < cap) {
        slot = (_first + _count) % cap;
        ++_count;
    } else {
        // Full: with 3 slots and _first 0, the new line overwrites slot 0 and _first becomes 1.
        slot = _first;
        _first = (_first + 1) % cap;
    }
    Line& line = _lines[static_cast<size_t>(slot)];
    line.level = aLevel;
    // assign keeps the slot's storage when the new text fits.
    line.text.assign(aText.substr(0, kMaxLineLength));
    ++_added;
}

void ConsoleLog::Clear() {
    _first = 0;
    _count = 0;
}

const ConsoleLog::Line& ConsoleLog::At(int aIndex) const {
    const int cap = capacity();
    // Out-of-range indexes are clamped; an empty log yields slot 0, whatever it holds.
    return _lines[static_cast<size_t>((_first + std::clamp(aIndex, 0, std::max(0, _count - 1))) % cap)];
}

void ConsoleLog::Listen() {
    if (_sink) return;
    log::KeepConsole(true);
    _sink =
        log::AddSink([this](LogLevel aLevel, std::string_view aText, const Object*) { Add(aLevel, aText); });
}

void ConsoleLog::StopListening() {
    if (!_sink) return;
    log::RemoveSink(_sink);
    _sink = 0;
}

}  // namespace platform
