#pragma once
// The few file-system calls that crash-safe saving needs, behind one seam.
//
// Everything that writes save data goes through a FileOps so that tests can make any step fail, write
// short, or stop dead (as a crash would) at any byte, and then check what a fresh start finds on disk.
// Calls follow the POSIX convention: -1 (or a negative count) with errno set on failure.

#include <cstddef>
#include <string>

namespace platform {

class FileOps {
public:
    virtual ~FileOps() = default;

    // The real system calls.
    static FileOps& System();

    // open(2); returns a descriptor.
    virtual int Open(const std::string& aPath, int aFlags, int aMode);
    // write(2); may write fewer bytes than asked.
    virtual long Write(int aFd, const char* aData, size_t aSize);
    // fsync(2).
    virtual int Sync(int aFd);
    virtual int Close(int aFd);
    // rename(2): atomically replaces aTo.
    virtual int Rename(const std::string& aFrom, const std::string& aTo);
    // Renames without ever replacing: fails with EEXIST when aTo exists.
    virtual int RenameNoReplace(const std::string& aFrom, const std::string& aTo);
    // unlink(2).
    virtual int Remove(const std::string& aPath);
};

}  // namespace platform
