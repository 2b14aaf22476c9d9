/*
 * Chooses the data folder from an ordered list of sources and, on request, creates and checks it.
 * Locate takes the first usable source, and Ensure builds on it, turning each way the folder can
 * be unusable into one message that is both logged and returned. The override is process-wide
 * state without a lock, so it should be set before other threads ask for the folder.
 */
#include "platform/system/data_directory.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include "platform/core/log.h"

namespace platform {
namespace {

// An empty path stands for "no override".
std::filesystem::path& Override() {
    static std::filesystem::path path;
    return path;
}

std::string Env(const char* aName) {
    const char* value = std::getenv(aName);
    return value ? std::string(value) : std::string();
}

// Folds "." and ".." by text alone, without following symbolic links: "saves/../data" under
// "/home/u" becomes "/home/u/data". If the current folder cannot be read, the path stays relative.
std::filesystem::path MakeAbsolute(const std::filesystem::path& aPath) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(aPath, ec);
    return (ec ? aPath : absolute).lexically_normal();
}

// The home folder from HOME, or from the password database when HOME is unset or not absolute.
std::filesystem::path HomeFolder() {
    std::string home = Env("HOME");
    if (!home.empty() && home[0] == '/') return home;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf answers -1 when it has no fixed limit, hence the fallback size.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    // A user without an entry gives a return value of 0 with found null, so both are tested.
    // pw_dir points into buffer and is copied into the returned path before buffer goes away.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && found->pw_dir[0] == '/') {
        return found->pw_dir;
    }
    return {};
}

}  // namespace

void DataDirectory::SetOverride(std::string_view aPath) {
    Override() = aPath.empty() ? std::filesystem::path() : MakeAbsolute(std::filesystem::path(aPath));
}

bool DataDirectory::HasOverride() {
    return !Override().empty();
}

std::filesystem::path DataDirectory::Locate(std::string* aError) {
    if (!Override().empty()) return Override();
    std::string fromEnv = Env(kEnvVar);
    // A relative value is resolved on each call, so it follows a later change of the current
    // folder, unlike an override, which is fixed when set.
    if (!fromEnv.empty()) return MakeAbsolute(fromEnv);
    // A relative XDG_DATA_HOME is invalid by the XDG rules and ignored.
    std::string xdg = Env("XDG_DATA_HOME");
    if (!xdg.empty() && xdg[0] == '/') return (std::filesystem::path(xdg) / kAppFolder).lexically_normal();
    std::filesystem::path home = HomeFolder();
    if (!home.empty()) return (home / ".local" / "share" / kAppFolder).lexically_normal();
    if (aError) {
        *aError = std::string(
                      "cannot find a folder for the game's data: HOME is not set and the user has no "
                      "home folder; pass --data-dir <folder> or set ") +
                  kEnvVar;
    }
    return {};
}

std::filesystem::path DataDirectory::Ensure(std::string* aError) {
    std::string error;
    std::filesystem::path folder = Locate(&error);
    if (!folder.empty()) {
        const std::string advice =
            std::string("; pass --data-dir <folder> or set ") + kEnvVar + " to a writable folder";
        std::error_code ec;
        // The error code is not acted on here; the checks below decide whether the folder is
        // usable.
        std::filesystem::create_directories(folder, ec);
        struct stat st {};
        if (::stat(folder.c_str(), &st) != 0) {
            // The creation error is preferred because it names the cause: a parent that refuses
            // writing gives EACCES, where stat would only say that the folder does not exist.
            int e = ec ? ec.value() : errno;
            error = "cannot create the data folder " + folder.string() + ": " + std::strerror(e) + advice;
        } else if (!S_ISDIR(st.st_mode)) {
            error = "the data folder " + folder.string() + " exists but is not a folder" + advice;
        } else if (::access(folder.c_str(), W_OK | X_OK) != 0) {
            int e = errno;
            error = "the data folder " + folder.string() + " is not writable: " + std::strerror(e) + advice;
        } else {
            return folder;
        }
    }
    log::Error("DataDirectory: " + error);
    if (aError) *aError = error;
    return {};
}

}  // namespace platform
