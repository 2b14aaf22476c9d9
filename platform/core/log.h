#pragma once
// The platform log: info, warning and error lines with an optional context object.
//
// Everything the game prints goes through here (the framework's logger writes through it). Lines go to
// the installed sinks; with none installed, info goes to stdout and warnings and errors to stderr.
// Counters per level let tools and state dumps tell a clean run from a noisy one.

#include <functional>
#include <string_view>

namespace platform {

class Object;

enum class LogLevel : int { Info = 0, Warning = 1, Error = 2, Assert = 3 };

namespace log {

using Sink = std::function<void(LogLevel, std::string_view aText, const Object* aContext)>;

void Write(LogLevel aLevel, std::string_view aText, const Object* aContext = nullptr);
inline void Info(std::string_view aText, const Object* aContext = nullptr) {
    Write(LogLevel::Info, aText, aContext);
}
inline void Warning(std::string_view aText, const Object* aContext = nullptr) {
    Write(LogLevel::Warning, aText, aContext);
}
inline void Error(std::string_view aText, const Object* aContext = nullptr) {
    Write(LogLevel::Error, aText, aContext);
}

// Adds a sink; returns an id for RemoveSink. While any sink is installed the console default is off
// unless KeepConsole(true).
int AddSink(Sink aSink);
void RemoveSink(int aId);
void KeepConsole(bool aKeep);
// Silences the console default (tests that provoke errors on purpose).
void SetConsoleQuiet(bool aQuiet);

// Lines written per level since the start (or the last ResetCounts).
int Count(LogLevel aLevel);
void ResetCounts();

}  // namespace log
}  // namespace platform
