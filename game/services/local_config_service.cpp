/*
 * Serves configuration lookups from an in-memory map filled from a JSON file on disk. Fetch has
 * Read rebuild the map together with the JSON text of the accepted entries, then marks the service
 * ready and raises the update event. Until the first Fetch, lookups return the caller's default.
 */
#include "game/services/local_config_service.h"

#include <nlohmann/json.hpp>

#include "framework/utils/a.h"
#include "platform/assets/asset_loader.h"
#include "platform/core/field_info.h"
#include "platform/system/atomic_file.h"
#include "platform/system/data_directory.h"

namespace quarrow {

using moxwork::utils::A;

std::filesystem::path LocalConfigService::FilePath() {
    const std::filesystem::path folder = platform::DataDirectory::Locate();
    // An empty folder stays empty; appending the name would give a relative path, looked up in the
    // working directory.
    return folder.empty() ? folder : folder / kFileName;
}

std::string LocalConfigService::GetValue(std::string_view aKey, std::string_view aDefault) const {
    auto it = _values.find(aKey);
    return it != _values.end() ? it->second : std::string(aDefault);
}

void LocalConfigService::Fetch() {
    Read();
    // Set before the event so handlers already see a ready service, and set even when Read found
    // nothing usable.
    _isReady = true;
    EventUpdated.Raise();
}

void LocalConfigService::Read() {
    // Resetting both first means each early return below leaves an empty configuration, not values
    // from the previous Fetch.
    _values.clear();
    _content = "{}";
    const std::filesystem::path file = FilePath();
    if (file.empty()) return;
    std::string text;
    std::string error;
    switch (platform::AtomicFile::Read(file, text, &error)) {
        case platform::ReadStatus::Missing:
            return;
        case platform::ReadStatus::Failed:
            A::Warning(error + "; the remote configuration keeps its defaults.", kSender);
            return;
        case platform::ReadStatus::Ok:
            break;
    }
    // Read as assets are: a syntax error or hostile nesting is reported with the file and the place.
    platform::Json doc;
    const bool parsed = platform::AssetLoader::ParseJson(text, file.string(), doc);
    if (!parsed || !doc.is_object()) {
        A::Warning(file.string() +
                       " is not a JSON object of keys and values; the remote configuration keeps "
                       "its defaults.",
                   kSender);
        return;
    }
    platform::Json taken = platform::Json::object();
    for (const auto& [key, value] : doc.items()) {
        if (value.is_string()) {
            _values[key] = value.get<std::string>();
        } else if (value.is_number() || value.is_boolean()) {
            _values[key] = value.dump();
        } else {
            A::Warning(file.string() + ": the value of `" + key +
                           "` is not a text, a number or true/false; skipped.",
                       kSender);
            // Without this, the lookup after the branches would insert the skipped key with an
            // empty text, hiding the caller's default.
            continue;
        }
        taken[key] = _values[key];
    }
    // The replace handler substitutes invalid UTF-8, where the default one would throw.
    _content = taken.dump(-1, ' ', false, platform::Json::error_handler_t::replace);
}

}  // namespace quarrow
