/*
 * Turns the argument list into a CommandLine in one pass from left to right. Flags are matched by
 * exact text, and those with a value take the next argument through two small helpers that also
 * write the error. Parsing stops at the first problem, leaving in aOut whatever was read before
 * it. A final check refuses one combination of flags.
 */
#include "game/shell/command_line.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace quarrow {
namespace {
// Succeeds only if the whole text is one number that fits T: "12" passes, while "12x", " 12",
// "+12" and an empty text fail. aOut can change even on failure, since "12x" stores 12 before the
// leftover x is noticed.
template <class T>
bool ParseNumber(std::string_view aText, T& aOut) {
    auto [end, ec] = std::from_chars(aText.data(), aText.data() + aText.size(), aOut);
    return ec == std::errc() && end == aText.data() + aText.size();
}
}  // namespace

// Nothing ties this text to the branches of ParseCommandLine, so a flag added or changed there
// must be edited here by hand.
std::string Usage() {
    return "Usage: quarrow [flags]\n"
           "\n"
           "Modes (default: a window):\n"
           "  --headless            simulation only: no window, no GPU, no audio\n"
           "  --offscreen           rendered without a display (for screenshots and tests)\n"
           "\n"
           "Running:\n"
           "  --frames N            run N frames, then exit (default: until the window closes)\n"
           "  --fixed-dt SECONDS    every frame lasts SECONDS (deterministic mode)\n"
           "  --seed N              random seed (a run is reproducible from its seed and input)\n"
           "  --level N             start level N (0-based), overriding the saved progress\n"
           "  --input-script FILE   play timed touch and key events from FILE\n"
           "  --fps                 show the frame rate and the build's version in the top left corner\n"
           "\n"
           "Files:\n"
           "  --data-dir DIR        where preferences and the world save live\n"
           "                        (default: $XDG_DATA_HOME/quarrow or ~/.local/share/quarrow)\n"
           "  --assets DIR          the asset folder (default: the assets/ folder found near the program)\n"
           "  --screenshot FILE     write a PNG of the last frame (windowed or off-screen)\n"
           "  --state-json FILE     at exit, write the game's state as JSON\n"
           "\n"
           "  --version             print the version\n"
           "  --help                this text\n"
           "\n"
           "In the game: click or tap the screens' buttons; ` or F1 opens the debug console (type help;\n"
           "fps shows or hides the frame rate).\n";
}

bool ParseCommandLine(int aArgc, const char* const* aArgv, CommandLine& aOut, std::string& aError) {
    for (int i = 1; i < aArgc; ++i) {
        const std::string_view flag = aArgv[i];
        // Advancing i here makes the loop skip the value. The next argument is taken whatever it
        // looks like, so `--frames --fps` reads "--fps" as the number and fails.
        auto value = [&](std::string_view& aValue) -> bool {
            if (i + 1 >= aArgc) {
                aError = std::string(flag) + " needs a value";
                return false;
            }
            aValue = aArgv[++i];
            return true;
        };
        auto path = [&](std::string& aTarget) -> bool {
            std::string_view p;
            if (!value(p)) return false;
            // An empty string in CommandLine means that the flag was not given, as the screenshot
            // check below relies on, so an empty path is refused.
            if (p.empty()) {
                aError = std::string(flag) + " needs a non-empty path";
                return false;
            }
            aTarget = p;
            return true;
        };
        std::string_view v;
        if (flag == "--help" || flag == "-h") {
            aOut.help = true;
        } else if (flag == "--version") {
            aOut.version = true;
        } else if (flag == "--headless") {
            aOut.mode = RunMode::Headless;
        } else if (flag == "--offscreen") {
            aOut.mode = RunMode::Offscreen;
        } else if (flag == "--fps") {
            aOut.showFps = true;
        } else if (flag == "--frames") {
            if (!value(v)) return false;
            if (!ParseNumber(v, aOut.frames) || aOut.frames < 0) {
                aError = "--frames needs a whole number of 0 or more, not '" + std::string(v) + "'";
                return false;
            }
        } else if (flag == "--fixed-dt") {
            if (!value(v)) return false;
            double dt = 0.0;
            // from_chars also reads "nan" and "inf". Writing !(dt > 0.0) rather than dt <= 0.0
            // rejects NaN, for which both comparisons are false. Exactly 1 is allowed, 0 is not.
            if (!ParseNumber(v, dt) || !(dt > 0.0) || !std::isfinite(dt) || dt > 1.0) {
                aError = "--fixed-dt needs seconds between 0 and 1 (for example 0.0166667), not '" +
                         std::string(v) + "'";
                return false;
            }
            aOut.fixedDt = static_cast<float>(dt);
        } else if (flag == "--seed") {
            if (!value(v)) return false;
            // The seed is unsigned, so "-1" fails to parse and needs no range test.
            if (!ParseNumber(v, aOut.seed)) {
                aError = "--seed needs a whole number, not '" + std::string(v) + "'";
                return false;
            }
            // Tells an explicit `--seed 0` from the default seed, which is also 0.
            aOut.seedGiven = true;
        } else if (flag == "--level") {
            if (!value(v)) return false;
            int level = 0;
            if (!ParseNumber(v, level) || level < 0) {
                aError = "--level needs a level index of 0 or more, not '" + std::string(v) + "'";
                return false;
            }
            aOut.level = level;
        } else if (flag == "--data-dir") {
            if (!path(aOut.dataDir)) return false;
        } else if (flag == "--assets") {
            if (!path(aOut.assetsDir)) return false;
        } else if (flag == "--input-script") {
            if (!path(aOut.inputScript)) return false;
        } else if (flag == "--screenshot") {
            if (!path(aOut.screenshot)) return false;
        } else if (flag == "--state-json") {
            if (!path(aOut.stateJson)) return false;
        } else {
            aError = "unknown flag '" + std::string(flag) + "' (try --help)";
            return false;
        }
    }
    // Checked after the loop so that the order of the two flags does not matter. The last mode
    // flag wins, so `--headless --offscreen` with a screenshot passes.
    if (aOut.mode == RunMode::Headless && !aOut.screenshot.empty()) {
        aError = "--screenshot needs a rendered mode: use --offscreen (or a window) instead of --headless";
        return false;
    }
    return true;
}

}  // namespace quarrow
