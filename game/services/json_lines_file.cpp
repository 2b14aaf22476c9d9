/*
 * Each append builds its line in memory, lets Prepare rotate the file if the line would not fit,
 * then has WriteAll open, write and close the file. The cached _size avoids measuring the file on
 * each call and goes back to -1 when a write fails. _failing silences repeated warnings until an
 * append succeeds.
 */
#include "game/services/json_lines_file.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "framework/utils/a.h"

namespace quarrow {
namespace {
constexpr const char* kSender = "[JsonLinesFile]";
}

// A limit of 0 selects kDefaultSizeLimit. aOps is kept by reference, so it must outlive this
// object.
JsonLinesFile::JsonLinesFile(std::filesystem::path aPath, size_t aSizeLimit, platform::FileOps& aOps)
    : _path(std::move(aPath)), _sizeLimit(aSizeLimit > 0 ? aSizeLimit : kDefaultSizeLimit), _ops(aOps) {}

std::filesystem::path JsonLinesFile::RotatedPathOf(const std::filesystem::path& aPath) {
    std::filesystem::path rotated = aPath;
    rotated.replace_filename(aPath.stem().string() + ".1" + aPath.extension().string());
    return rotated;
}

bool JsonLinesFile::Append(std::string_view aLine) {
    std::string text;
    text.reserve(aLine.size() + 1);
    text.append(aLine);
    text += '\n';
    if (!Prepare(text.size())) return false;
    if (!WriteAll(text)) return false;
    _size += static_cast<long long>(text.size());
    _failing = false;
    return true;
}

bool JsonLinesFile::Prepare(size_t aLineSize) {
    std::error_code ec;
    if (_size < 0) {
        std::filesystem::create_directories(_path.parent_path(), ec);
        if (ec) {
            Fail("cannot create the folder " + _path.parent_path().string() + ": " + ec.message());
            return false;
        }
        // A failed size query, as for a file that does not exist yet, counts as an empty file.
        const auto existing = std::filesystem::file_size(_path, ec);
        _size = ec ? 0 : static_cast<long long>(existing);
    }
    // An empty file is not rotated, so a line longer than the limit still gets written. With a
    // limit of 100 and 90 bytes present, a 10-byte line fits exactly and an 11-byte line rotates.
    if (_size > 0 && static_cast<size_t>(_size) + aLineSize > _sizeLimit) {
        const std::filesystem::path rotated = RotatedPathOf(_path);
        if (_ops.Rename(_path.string(), rotated.string()) != 0) {
            // Keep the size bounded even when the old file cannot be kept: drop it.
            const std::string why = std::strerror(errno);
            // ENOENT means the file is already gone, which serves as well as removing it.
            if (_ops.Remove(_path.string()) != 0 && errno != ENOENT) {
                Fail("cannot rotate " + _path.string() + ": " + why);
                return false;
            }
            moxwork::utils::A::Warning("cannot keep " + _path.string() + " as " + rotated.string() + " (" +
                                           why + "); its lines were dropped.",
                                       kSender);
        }
        _size = 0;
    }
    return true;
}

bool JsonLinesFile::WriteAll(const std::string& aText) {
    const int fd = _ops.Open(_path.string(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        Fail("cannot open " + _path.string() + ": " + std::strerror(errno));
        // Being unmeasured makes the next Prepare create the folder again, in case it has
        // disappeared.
        _size = -1;
        return false;
    }
    size_t done = 0;
    while (done < aText.size()) {
        // A write may take fewer bytes than asked, so the loop goes on from done.
        const long n = _ops.Write(fd, aText.data() + done, aText.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Saved first because Close can overwrite errno.
            const int error = errno;
            _ops.Close(fd);
            Fail("cannot write " + _path.string() + ": " + std::strerror(error));
            // What reached the file is unknown now: measure it again next time.
            _size = -1;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    if (_ops.Close(fd) != 0) {
        Fail("cannot close " + _path.string() + ": " + std::strerror(errno));
        _size = -1;
        return false;
    }
    return true;
}

void JsonLinesFile::Fail(const std::string& aWhat) {
    if (!_failing) moxwork::utils::A::Warning(aWhat, kSender);
    _failing = true;
}

}  // namespace quarrow
