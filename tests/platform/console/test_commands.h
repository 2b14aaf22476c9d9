#pragma once
// Commands the console tests drive: one with a field of every simple kind and two actions, one shaped
// like the game's save command.

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/console/console_command.h"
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

// A command whose fields mirror live state, like the game's hero command: position reads the "world"
// (a variable the test owns) afresh every time and setting it moves the world, unless the world refuses;
// speed can only be read.
class MirrorCommand : public platform::ConsoleCommand {
    QUARROW_TYPE(MirrorCommand, platform::ConsoleCommand)
public:
    platform::Vector3 position{0.0f};
    float speed = 0.0f;

    // The live state the fields mirror.
    platform::Vector3 world{0.0f};
    float worldSpeed = 0.0f;
    std::string refusal;
    int refreshes = 0;

    MirrorCommand() : ConsoleCommand("mirror", "Mirrors live state") {}
    static void DeclareFields(platform::Fields<MirrorCommand>& f) {
        f.Add("position", &MirrorCommand::position);
        f.Add("speed", &MirrorCommand::speed);
    }
    void RefreshFields() override {
        ++refreshes;
        position = world;
        speed = worldSpeed;
    }
    std::string ApplyField(std::string_view aField) override {
        if (aField == "position" && refusal.empty()) world = position;
        return refusal;
    }
    bool IsReadOnlyField(std::string_view aField) const override { return aField == "speed"; }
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

}  // namespace quarrow::test
