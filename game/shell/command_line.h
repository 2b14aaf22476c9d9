#pragma once
// The quarrow program's command line. The flags and the state dump are a stable interface that tests and
// tools rely on: extend them, do not rename them.

#include <cstdint>
#include <optional>
#include <string>

namespace quarrow {

enum class RunMode { Windowed, Offscreen, Headless };

struct CommandLine {
    RunMode mode = RunMode::Windowed;
    // Frames to run; -1: until the window closes or the game quits.
    int64_t frames = -1;
    // Seconds per frame in deterministic mode; 0: real time.
    float fixedDt = 0.0f;
    uint64_t seed = 0;
    bool seedGiven = false;
    std::string dataDir;
    std::string assetsDir;
    std::string inputScript;
    std::string screenshot;
    std::optional<int> level;
    std::string stateJson;
    // Shows the frame-rate overlay from the start.
    bool showFps = false;
    bool help = false;
    bool version = false;
};

// Parses the flags; false (with the reason in aError) on a bad flag or value.
bool ParseCommandLine(int aArgc, const char* const* aArgv, CommandLine& aOut, std::string& aError);
// The text of --help.
std::string Usage();

}  // namespace quarrow
