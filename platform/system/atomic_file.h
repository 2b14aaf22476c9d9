#pragma once
// Whole-file reads and crash-safe whole-file writes, for the preference store and any other save code.
//
// Write never leaves a half-written file under the real name: it writes a temporary file beside the
// target (same folder, so the rename cannot cross file systems), flushes and fsyncs it, renames it over
// the target and fsyncs the folder so that the rename itself survives a power cut. A crash at any point
// leaves either the old contents or the new ones, plus at worst a stray temporary file, which
// RemoveStaleTemps clears on the next start.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/system/file_ops.h"

namespace platform {

// The outcome of a file operation; error names the file, what failed and what to do about it.
struct FileResult {
    bool ok = true;
    std::string error;
    explicit operator bool() const { return ok; }
};

enum class ReadStatus : int { Ok = 0, Missing = 1, Failed = 2 };

class AtomicFile {
public:
    // Replaces the contents of aPath with aData (creating it if needed); see above.
    static FileResult Write(const std::filesystem::path& aPath, std::string_view aData,
                            FileOps& aOps = FileOps::System());

    // Reads the whole file into aOut. Missing when it does not exist; Failed (with aError) when it exists
    // but cannot be read.
    static ReadStatus Read(const std::filesystem::path& aPath, std::string& aOut,
                           std::string* aError = nullptr);

    // Moves aPath out of the way without ever replacing another file: it becomes
    // "<name>.<tag>-<yyyymmdd-hhmmss>" (with "-2", "-3", ... added when that name is taken). Used for
    // files that cannot be trusted: they are kept for inspection, never deleted.
    static FileResult SetAside(const std::filesystem::path& aPath, std::string_view aTag,
                               std::filesystem::path* aNewPath = nullptr, FileOps& aOps = FileOps::System());

    // The temporary file Write uses for aPath in this process: "<name>.tmp-<pid>".
    static std::filesystem::path TempPathFor(const std::filesystem::path& aPath);

    // Deletes temporary files of aPath left by this process or by processes that no longer run (a write
    // that was interrupted); returns how many were removed. The temporaries of a live process are kept.
    static int RemoveStaleTemps(const std::filesystem::path& aPath);
};

}  // namespace platform
