#pragma once
// AnalyticsJournal: where an analytics adapter puts what it would send to its outside service.
//
// No outside service is linked into the game and nothing goes over the network. Each adapter writes its
// records as JSON lines to "analytics/<file>" under the game's data folder, each record stamped with the
// UTC time it was made ("time"), so a person can read what would have been sent. The files rotate at
// sizeLimit bytes (see JsonLinesFile).

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "game/services/json_lines_file.h"
#include "platform/core/field_info.h"

namespace quarrow {

class AnalyticsJournal {
public:
    static constexpr const char* kFolder = "analytics";
    // The limit of each file, for every journal made after it is changed.
    static inline size_t sizeLimit = JsonLinesFile::kDefaultSizeLimit;

    // aFileName: "amplitude.jsonl".
    explicit AnalyticsJournal(std::string_view aFileName);

    // Writes {"time": ..., then the members of aRecord in their order}. False when nothing was written.
    bool Write(const platform::Json& aRecord);

    // The file under the current data folder (empty when there is none).
    std::filesystem::path Location() const;
    // "2026-05-01T12:00:00.250Z".
    static std::string UtcNow();

private:
    std::string _fileName;
    std::unique_ptr<JsonLinesFile> _file;
};

}  // namespace quarrow
