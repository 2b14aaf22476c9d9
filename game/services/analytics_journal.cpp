#include "game/services/analytics_journal.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <ctime>

#include "platform/system/data_directory.h"

namespace quarrow {

AnalyticsJournal::AnalyticsJournal(std::string_view aFileName) : _fileName(aFileName) {}

std::filesystem::path AnalyticsJournal::Location() const {
    std::filesystem::path folder = platform::DataDirectory::Locate();
    if (folder.empty()) return {};
    return folder / kFolder / _fileName;
}

bool AnalyticsJournal::Write(const platform::Json& aRecord) {
    // The data folder can change (tests, the --data-dir flag), so it is looked up for every record.
    const std::filesystem::path folder = platform::DataDirectory::Ensure();
    if (folder.empty()) return false;
    const std::filesystem::path file = folder / kFolder / _fileName;
    if (!_file || _file->path() != file || _file->sizeLimit() != sizeLimit) {
        _file = std::make_unique<JsonLinesFile>(file, sizeLimit);
    }
    platform::Json line = platform::Json::object();
    line["time"] = UtcNow();
    if (aRecord.is_object()) {
        for (const auto& [key, value] : aRecord.items())
            line[key] = value;
    }
    // Invalid UTF-8 in a value is replaced rather than thrown on: a record is never lost to it.
    return _file->Append(line.dump(-1, ' ', false, platform::Json::error_handler_t::replace));
}

std::string AnalyticsJournal::UtcNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const long long millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char buf[96];
    std::snprintf(buf, sizeof(buf), "%04d-%02d-%02dT%02d:%02d:%02d.%03lldZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis < 0 ? 0 : millis);
    return buf;
}

}  // namespace quarrow
