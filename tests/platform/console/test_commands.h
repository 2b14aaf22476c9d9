#pragma once
// Commands the console tests drive: one with a field of every simple kind and two actions, one shaped
// like the game's save command, and a log capture.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console/console_command.h"
#include "platform/core/log.h"
#include "platform/core/math.h"

namespace quarrow::test {

class ProbeCommand : public platform::ConsoleCommand {
    QUARROW_TYPE(ProbeCommand, platform::ConsoleCommand)
public:
    bool flag = false;
    int count = 0;
    float speed = 1.5f;
    std::string label = "start";
    platform::Vector3 offset{0.0f, 0.0f, 0.0f};
    uint8_t level = 3;

    int executed = 0;
    int pokes = 0;

    explicit ProbeCommand(std::string_view aName = "probe")
        : ConsoleCommand(aName, "A command the tests drive") {
        AddAction("Poke", [this] { ++pokes; });
        AddAction("Fail", [] { throw std::runtime_error("the disk is full"); });
    }
    void Execute() override { ++executed; }

    static void DeclareFields(platform::Fields<ProbeCommand>& f) {
        f.Add("flag", &ProbeCommand::flag);
        f.Add("count", &ProbeCommand::count);
        f.Add("speed", &ProbeCommand::speed);
        f.Add("label", &ProbeCommand::label);
        f.Add("offset", &ProbeCommand::offset);
        f.Add("level", &ProbeCommand::level);
    }
};

// The shape of the game's save command: a bool nothing reads, an Execute that does nothing, and two
// actions.
class SaveLikeCommand : public platform::ConsoleCommand {
    QUARROW_TYPE(SaveLikeCommand, platform::ConsoleCommand)
public:
    bool someValue = false;
    int writes = 0;
    int reads = 0;

    SaveLikeCommand() : ConsoleCommand("save", "Writes or reads the world save") {
        AddAction("WriteData", [this] { ++writes; });
        AddAction("ReadData", [this] { ++reads; });
    }
    static void DeclareFields(platform::Fields<SaveLikeCommand>& f) {
        f.Add("someValue", &SaveLikeCommand::someValue);
    }
};

// Every line written to the platform log while it lives.
class LogCapture {
public:
    struct Line {
        platform::LogLevel level;
        std::string text;
    };
    LogCapture() {
        _sink = platform::log::AddSink(
            [this](platform::LogLevel aLevel, std::string_view aText, const platform::Object*) {
                lines.push_back({aLevel, std::string(aText)});
            });
    }
    ~LogCapture() { platform::log::RemoveSink(_sink); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Contains(std::string_view aText, platform::LogLevel aLevel) const {
        for (const Line& l : lines) {
            if (l.level == aLevel && l.text.find(aText) != std::string::npos) return true;
        }
        return false;
    }
    int Count(platform::LogLevel aLevel) const {
        int n = 0;
        for (const Line& l : lines)
            n += l.level == aLevel ? 1 : 0;
        return n;
    }

    std::vector<Line> lines;

private:
    int _sink = 0;
};

}  // namespace quarrow::test
