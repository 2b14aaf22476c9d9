#include "platform/system/file_ops.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

FileOps& FileOps::System() {
    static FileOps ops;
    return ops;
}

int FileOps::Open(const std::string& aPath, int aFlags, int aMode) {
    return ::open(aPath.c_str(), aFlags, static_cast<mode_t>(aMode));
}

long FileOps::Write(int aFd, const char* aData, size_t aSize) {
    return ::write(aFd, aData, aSize);
}

int FileOps::Sync(int aFd) {
    return ::fsync(aFd);
}

int FileOps::Close(int aFd) {
    return ::close(aFd);
}

int FileOps::Rename(const std::string& aFrom, const std::string& aTo) {
    return ::rename(aFrom.c_str(), aTo.c_str());
}

int FileOps::RenameNoReplace(const std::string& aFrom, const std::string& aTo) {
    if (::renameat2(AT_FDCWD, aFrom.c_str(), AT_FDCWD, aTo.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return -1;
    // The file system cannot rename exclusively; a hard link can be created exclusively.
    if (::link(aFrom.c_str(), aTo.c_str()) == 0) return ::unlink(aFrom.c_str());
    if (errno == EEXIST) return -1;
    // No hard links either (FAT and the like): check, then rename. Only a racing writer can slip in.
    struct stat st {};
    if (::lstat(aTo.c_str(), &st) == 0) {
        errno = EEXIST;
        return -1;
    }
    return ::rename(aFrom.c_str(), aTo.c_str());
}

int FileOps::Remove(const std::string& aPath) {
    return ::unlink(aPath.c_str());
}

}  // namespace platform
