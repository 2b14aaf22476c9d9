#pragma once
// Where the game keeps its files (preferences, saves) for the current user.
//
// In order of precedence: the folder set by SetOverride (the game's --data-dir flag), the environment
// variable QUARROW_DATA_DIR (tests and tools), $XDG_DATA_HOME/quarrow, and ~/.local/share/quarrow. The
// folder is created on first use.

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

class DataDirectory {
public:
    static constexpr const char* kEnvVar = "QUARROW_DATA_DIR";
    static constexpr const char* kAppFolder = "quarrow";

    // Uses aPath (made absolute against the current folder now) instead of every other source; an empty
    // path removes the override.
    static void SetOverride(std::string_view aPath);
    static bool HasOverride();

    // The folder, without touching the disk; empty (and aError set) when no source gives one.
    static std::filesystem::path Locate(std::string* aError = nullptr);

    // Locates the folder and creates it if it is missing. On failure returns an empty path, sets aError
    // and logs it; the error names the folder, the reason and what to do.
    static std::filesystem::path Ensure(std::string* aError = nullptr);
};

}  // namespace platform
