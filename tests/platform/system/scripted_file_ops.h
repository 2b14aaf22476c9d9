#pragma once
// A FileOps for tests that can stop a crash-safe write at any point: after any number of bytes, or just
// before any one call. Stopping either fails the call with an errno (the writer must clean up and report)
// or "crashes": it throws SimulatedCrash and from then on every call fails, as if the process had died
// there and nothing after that point ever reached the disk.

#include <fcntl.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/system/file_ops.h"

namespace platform::test {

struct SimulatedCrash {};

class ScriptedFileOps : public FileOps {
public:
    // The calls a write makes, in the order it makes them.
    enum class Call {
        Open,
        Write,
        Sync,
        Close,
        Rename,
        OpenFolder,
        SyncFolder,
        CloseFolder,
        RenameNoReplace
    };

    enum class Mode { None, Fail, Crash };

    // Stop just before the first call of that kind.
    void StopBefore(Call aCall, Mode aMode, int aErrno = EIO) {
        _stopCall = aCall;
        _hasStopCall = true;
        _stopMode = aMode;
        _errno = aErrno;
        _stopAtByte = -1;
    }
    // Stop once exactly aBytes bytes have been written in total (the write that crosses the mark writes
    // only up to it).
    void StopAtByte(long aBytes, Mode aMode, int aErrno = ENOSPC) {
        _stopAtByte = aBytes;
        _stopMode = aMode;
        _errno = aErrno;
        _hasStopCall = false;
    }
    // Every write call takes at most this many bytes (short writes); 0 means no limit.
    void SetMaxChunk(size_t aBytes) { _maxChunk = aBytes; }
    // Fail this many write calls with EINTR first.
    void SetInterruptions(int aCount) { _interruptions = aCount; }
    // fsync costs time and proves nothing in-process; by default it is counted but not done.
    void SetRealSync(bool aReal) { _realSync = aReal; }
    // Folder fsync answers this errno (0: succeeds).
    void SetFolderSyncErrno(int aErrno) { _folderSyncErrno = aErrno; }

    bool crashed() const { return _dead; }
    long bytesWritten() const { return _written; }
    const std::vector<Call>& calls() const { return _calls; }
    int Count(Call aCall) const {
        int n = 0;
        for (Call c : _calls)
            n += c == aCall ? 1 : 0;
        return n;
    }
    void Revive() {
        _dead = false;
        _stopMode = Mode::None;
        _stopAtByte = -1;
        _hasStopCall = false;
        _calls.clear();
        _written = 0;
    }

    int Open(const std::string& aPath, int aFlags, int aMode) override {
        bool folder = (aFlags & O_DIRECTORY) != 0;
        if (!Enter(folder ? Call::OpenFolder : Call::Open)) return -1;
        int fd = FileOps::Open(aPath, aFlags, aMode);
        if (folder) _folderFd = fd;
        return fd;
    }
    long Write(int aFd, const char* aData, size_t aSize) override {
        if (!Enter(Call::Write)) return -1;
        if (_interruptions > 0) {
            --_interruptions;
            errno = EINTR;
            return -1;
        }
        if (_maxChunk > 0 && aSize > _maxChunk) aSize = _maxChunk;
        if (_stopAtByte >= 0 && _written + static_cast<long>(aSize) > _stopAtByte) {
            size_t part = static_cast<size_t>(_stopAtByte - _written);
            if (part > 0) _written += FileOps::Write(aFd, aData, part);
            return Stop();
        }
        long n = FileOps::Write(aFd, aData, aSize);
        if (n > 0) _written += n;
        if (_stopAtByte >= 0 && _written == _stopAtByte && _stopMode == Mode::Crash) {
            // The process dies right after these bytes landed.
            Stop();
        }
        return n;
    }
    int Sync(int aFd) override {
        bool folder = aFd == _folderFd;
        if (!Enter(folder ? Call::SyncFolder : Call::Sync)) return -1;
        if (folder && _folderSyncErrno != 0) {
            errno = _folderSyncErrno;
            return -1;
        }
        return _realSync ? FileOps::Sync(aFd) : 0;
    }
    int Close(int aFd) override {
        bool folder = aFd == _folderFd;
        if (folder) _folderFd = -1;
        if (!Enter(folder ? Call::CloseFolder : Call::Close)) {
            // Even a failing close releases the descriptor.
            FileOps::Close(aFd);
            return -1;
        }
        return FileOps::Close(aFd);
    }
    int Rename(const std::string& aFrom, const std::string& aTo) override {
        if (!Enter(Call::Rename)) return -1;
        return FileOps::Rename(aFrom, aTo);
    }
    int RenameNoReplace(const std::string& aFrom, const std::string& aTo) override {
        if (!Enter(Call::RenameNoReplace)) return -1;
        return FileOps::RenameNoReplace(aFrom, aTo);
    }
    int Remove(const std::string& aPath) override {
        if (_dead) return Dead();
        return FileOps::Remove(aPath);
    }

private:
    // False when the call must not happen (errno set); throws when it is where the crash happens.
    bool Enter(Call aCall) {
        if (_dead) {
            Dead();
            return false;
        }
        _calls.push_back(aCall);
        if (_stopMode != Mode::None && _hasStopCall && aCall == _stopCall) {
            Stop();
            return false;
        }
        return true;
    }
    long Stop() {
        Mode mode = _stopMode;
        _stopMode = Mode::None;
        _hasStopCall = false;
        _stopAtByte = -1;
        if (mode == Mode::Crash) {
            _dead = true;
            throw SimulatedCrash{};
        }
        errno = _errno;
        return -1;
    }
    int Dead() {
        errno = EIO;
        return -1;
    }

    Call _stopCall = Call::Open;
    bool _hasStopCall = false;
    Mode _stopMode = Mode::None;
    int _errno = EIO;
    long _stopAtByte = -1;
    size_t _maxChunk = 0;
    int _interruptions = 0;
    bool _realSync = false;
    int _folderSyncErrno = 0;
    int _folderFd = -1;
    bool _dead = false;
    long _written = 0;
    std::vector<Call> _calls;
};

}  // namespace platform::test
