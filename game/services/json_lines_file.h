#pragma once
// JsonLinesFile: appends one line at a time to a text file that stays bounded.
//
// When a line would take the file past its size limit, the file becomes "<stem>.1<ext>" (replacing the
// older one) and a new file starts, so the two together never hold much more than twice the limit. Each
// line is written whole with one append, so a crash loses at most the line being written.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/system/file_ops.h"

namespace quarrow {

class JsonLinesFile {
public:
    static constexpr size_t kDefaultSizeLimit = size_t{1} << 20;

    explicit JsonLinesFile(std::filesystem::path aPath, size_t aSizeLimit = kDefaultSizeLimit,
                           platform::FileOps& aOps = platform::FileOps::System());

    // Appends aLine and a line break (the line must not contain one). False, with a warning the first
    // time in a row, when the file cannot be written.
    bool Append(std::string_view aLine);

    const std::filesystem::path& path() const { return _path; }
    size_t sizeLimit() const { return _sizeLimit; }
    // "amplitude.jsonl" -> "amplitude.1.jsonl".
    static std::filesystem::path RotatedPathOf(const std::filesystem::path& aPath);

private:
    bool Prepare(size_t aLineSize);
    bool WriteAll(const std::string& aText);
    void Fail(const std::string& aWhat);

    std::filesystem::path _path;
    size_t _sizeLimit;
    platform::FileOps& _ops;
    // Bytes in the file; -1 until it has been looked at.
    long long _size = -1;
    bool _failing = false;
};

}  // namespace quarrow
