#pragma once
// The text form of the preference file.
//
// One header line, then a JSON document with one entry per key, sorted by key:
//
//     quarrow-prefs 1 size 163 crc32 55149100
//     {
//       "entries": [
//         {"key": "coins", "int": 120},
//         {"key": "quick_save", "string": "{\"header\":{\"version\":1}}"},
//         {"key": "volume", "float": 0.75}
//       ]
//     }
//
// The header gives the format version, the size in bytes of everything after the header line and its
// CRC-32, so that a torn or garbled file is recognised before anything in it is trusted. Strings that
// are not valid UTF-8 are stored as hex ("string_hex"), keys likewise ("key_hex"); floats that JSON
// cannot hold are the strings "nan", "inf" and "-inf".

#include <string>
#include <string_view>

#include "platform/prefs/prefs_value.h"

namespace platform {

class PrefsFile {
public:
    static constexpr int kVersion = 1;
    static constexpr std::string_view kMagic = "quarrow-prefs";

    enum class Status : int { Ok = 0, Corrupt = 1, Newer = 2 };

    static std::string Encode(const PrefsMap& aValues);

    // Ok fills aOut. Corrupt (damaged, torn, not ours) and Newer (a format this build does not know) leave
    // aOut empty and describe the problem in aProblem.
    static Status Decode(std::string_view aText, PrefsMap& aOut, std::string& aProblem);
};

}  // namespace platform
