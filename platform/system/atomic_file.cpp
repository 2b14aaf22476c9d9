/*
 * Saves, loads and sets aside whole files with POSIX calls. Write and SetAside go through the
 * FileOps they are given and finish by syncing the folder, while Read and RemoveStaleTemps call
 * the system directly. TempPathFor puts the process id into the temporary's name and
 * RemoveStaleTemps parses it back to learn whether the writer still runs, so both must keep the
 * same name format.
 */
#include "platform/system/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <ctime>
#include <system_error>

namespace platform {
namespace {

std::string ErrnoText(int aErrno) {
    return std::strerror(aErrno);
}

// A bare file name such as "save.dat" has an empty parent, which cannot be opened as a folder, so
// it becomes ".".
std::string FolderOf(const std::filesystem::path& aPath) {
    std::filesystem::path parent = aPath.parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

FileResult Fail(std::string aText) {
    return FileResult{false, std::move(aText)};
}

// fsync on a folder is meaningless on some file systems (they answer EINVAL or ENOTSUP); there the rename
// is as durable as it gets, so that is not a failure.
bool DirectorySyncUnsupported(int aErrno) {
    return aErrno == EINVAL || aErrno == ENOTSUP || aErrno == EBADF;
}

FileResult SyncFolder(const std::string& aFolder, FileOps& aOps) {
    int fd = aOps.Open(aFolder, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) {
        int e = errno;
        return Fail("cannot open the folder " + aFolder + " to make the save durable: " + ErrnoText(e));
    }
    int rc = aOps.Sync(fd);
    // Close may overwrite errno, so it is copied first; the copy means something only when rc is
    // not 0.
    int e = errno;
    aOps.Close(fd);
    if (rc != 0 && !DirectorySyncUnsupported(e)) {
        return Fail("cannot sync the folder " + aFolder + ": " + ErrnoText(e) + "; check the disk");
    }
    return {};
}

std::string TimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof(buffer), "%Y%m%d-%H%M%S", &local);
    return buffer;
}

}  // namespace

std::filesystem::path AtomicFile::TempPathFor(const std::filesystem::path& aPath) {
    return std::filesystem::path(aPath.string() + ".tmp-" + std::to_string(::getpid()));
}

FileResult AtomicFile::Write(const std::filesystem::path& aPath, std::string_view aData, FileOps& aOps) {
    const std::string target = aPath.string();
    const std::string temp = TempPathFor(aPath).string();
    const std::string advice = "; check that " + FolderOf(aPath) + " is writable and the disk has room";

    // O_TRUNC lets a leftover from an earlier process with the same id be reused. The rename later
    // gives the target this new file's mode, 0644 less the umask, whatever mode the old file had.
    int fd = aOps.Open(temp, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        int e = errno;
        return Fail("cannot create " + temp + ": " + ErrnoText(e) + advice);
    }
    // Every failure below removes the temporary file: the target is untouched until the rename.
    auto abandon = [&](const std::string& aWhat, int aErrno, bool aClose) {
        if (aClose) aOps.Close(fd);
        aOps.Remove(temp);
        return Fail("cannot save " + target + ": " + aWhat + ": " + ErrnoText(aErrno) + advice);
    };

    size_t done = 0;
    while (done < aData.size()) {
        long n = aOps.Write(fd, aData.data() + done, aData.size() - done);
        if (n < 0) {
            int e = errno;
            // An interrupted call wrote nothing, so the same range is tried again.
            if (e == EINTR) continue;
            return abandon("writing " + temp + " failed", e, true);
        }
        // Zero bytes without an error would loop for ever. errno is not set in this case, so
        // ENOSPC is supplied for the message.
        if (n == 0) return abandon("writing " + temp + " made no progress", ENOSPC, true);
        // A short write is normal: if 4 of 10 bytes go out, the next pass offers the remaining 6
        // from offset 4.
        done += static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename, or a power cut could leave the real name
    // pointing at incomplete contents.
    if (aOps.Sync(fd) != 0) {
        int e = errno;
        return abandon("flushing " + temp + " to disk failed", e, true);
    }
    // Some file systems report a write error only at close. The descriptor is not closed a second
    // time after a failure, because its number may already belong to another file.
    if (aOps.Close(fd) != 0) {
        int e = errno;
        return abandon("closing " + temp + " failed", e, false);
    }
    if (aOps.Rename(temp, target) != 0) {
        int e = errno;
        return abandon("renaming " + temp + " over it failed", e, false);
    }

    FileResult synced = SyncFolder(FolderOf(aPath), aOps);
    // The new contents are already in place here, so a failed result from Write does not prove
    // that the old file is still there.
    if (!synced) return Fail(target + " was replaced but may not survive a power cut: " + synced.error);
    return {};
}

ReadStatus AtomicFile::Read(const std::filesystem::path& aPath, std::string& aOut, std::string* aError) {
    aOut.clear();
    int fd = ::open(aPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        int e = errno;
        // A missing file is an ordinary answer, so aError is left as it was.
        if (e == ENOENT) return ReadStatus::Missing;
        if (aError)
            *aError = "cannot open " + aPath.string() + ": " + ErrnoText(e) + "; check its permissions";
        return ReadStatus::Failed;
    }
    struct stat st {};
    // Opening a folder read-only succeeds, so it is caught here with a clearer message than the
    // later read would give.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        if (aError) *aError = aPath.string() + " is a folder, not a file; move it away";
        return ReadStatus::Failed;
    }
    // The size is only a hint for the allocation; the loop below reads until the end, even if the
    // file has grown or reports size 0.
    if (st.st_size > 0) aOut.reserve(static_cast<size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof(buffer));
        if (n < 0) {
            if (errno == EINTR) continue;
            int e = errno;
            ::close(fd);
            // Callers get no partial contents along with Failed.
            aOut.clear();
            if (aError) *aError = "cannot read " + aPath.string() + ": " + ErrnoText(e) + "; check the disk";
            return ReadStatus::Failed;
        }
        if (n == 0) break;
        aOut.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return ReadStatus::Ok;
}

FileResult AtomicFile::SetAside(const std::filesystem::path& aPath, std::string_view aTag,
                                std::filesystem::path* aNewPath, FileOps& aOps) {
    const std::string from = aPath.string();
    const std::string base = from + "." + std::string(aTag) + "-" + TimeStamp();
    // Two calls within the same second share a base name, so the second one ends in "-2". The
    // limit keeps a crowded folder from holding the loop for ever.
    for (int attempt = 1; attempt <= 1000; ++attempt) {
        std::string to = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        if (aOps.RenameNoReplace(from, to) == 0) {
            if (aNewPath) *aNewPath = to;
            // Best effort: the move is what matters, and it has happened.
            SyncFolder(FolderOf(aPath), aOps);
            return {};
        }
        // Only a taken name is worth another attempt; any other error would come back with the
        // next name as well.
        if (errno != EEXIST) {
            int e = errno;
            return Fail("cannot move " + from + " out of the way to " + to + ": " + ErrnoText(e) +
                        "; check that " + FolderOf(aPath) + " is writable");
        }
    }
    return Fail("cannot move " + from + " out of the way: every name like " + base +
                " is taken; clear out old copies");
}

// Must not run while this process is in the middle of a Write to the same path, because its own
// temporary counts as stale.
int AtomicFile::RemoveStaleTemps(const std::filesystem::path& aPath) {
    const std::string prefix = aPath.filename().string() + ".tmp-";
    std::filesystem::path folder =
        aPath.parent_path().empty() ? std::filesystem::path(".") : aPath.parent_path();
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) return 0;
    const pid_t self = ::getpid();
    int removed = 0;
    for (const auto& entry : it) {
        std::string name = entry.path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        const char* first = name.data() + prefix.size();
        const char* last = name.data() + name.size();
        pid_t pid = 0;
        auto [end, err] = std::from_chars(first, last, pid);
        // The whole suffix must be a positive number that fits pid_t: "123" passes, while "12x",
        // "-5" and an overflowing value leave the file alone.
        if (err != std::errc() || end != last || pid <= 0) continue;
        // Signal 0 sends nothing and only checks that the process exists. ESRCH means it is gone;
        // a refusal such as EPERM means it is alive, so its file stays.
        bool stale = pid == self || (::kill(pid, 0) != 0 && errno == ESRCH);
        if (stale && ::unlink(entry.path().c_str()) == 0) ++removed;
    }
    return removed;
}

}  // namespace platform
