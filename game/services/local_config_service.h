#pragma once
// LocalConfigService: remote configuration values from a local file instead of a server.
//
// The file is "remote_config.json" in the game's data folder: one JSON object whose members are the keys
// and their values, for example
//
//   { "InterDebrief": "before", "InterSetup": "0/30", "InterFromLvl": "3" }
//
// Values are texts; numbers and true/false are taken as their JSON text ("3", "true"); other kinds are
// skipped with a warning. Fetch reads the file and reports an update; without a file the configuration
// is empty, so every key keeps its authored default. A broken file is reported and read as empty.

#include <filesystem>
#include <map>
#include <string>

#include "game/services/i_remote_config_service.h"

namespace quarrow {

class LocalConfigService final : public IRemoteConfigService {
public:
    static constexpr const char* kFileName = "remote_config.json";
    static constexpr const char* kSender = "[LocalConfigService]";

    bool IsReady() const override { return _isReady; }
    std::string GetValue(std::string_view aKey, std::string_view aDefault) const override;
    std::string GetContent() const override { return _content; }
    // Reads the file (again) and raises EventUpdated.
    void Fetch() override;

    // The file in the current data folder (empty when there is none).
    static std::filesystem::path FilePath();

private:
    void Read();

    std::map<std::string, std::string, std::less<>> _values;
    std::string _content = "{}";
    bool _isReady = false;
};

}  // namespace quarrow
