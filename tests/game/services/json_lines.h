#pragma once
// Reading the analytics journals back in the tests.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/field_info.h"

namespace quarrow::test {

// Every line of the file parsed as JSON (a line that does not parse fails the test).
inline std::vector<platform::Json> ReadJsonLines(const std::filesystem::path& aPath) {
    std::vector<platform::Json> out;
    std::ifstream in(aPath);
    std::string line;
    while (std::getline(in, line)) {
        platform::Json j = platform::Json::parse(line, nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << aPath << ": " << line;
        out.push_back(std::move(j));
    }
    return out;
}

// The records of that type, without their time stamps.
inline std::vector<platform::Json> Records(const std::filesystem::path& aPath, const std::string& aType) {
    std::vector<platform::Json> out;
    for (platform::Json& j : ReadJsonLines(aPath)) {
        EXPECT_TRUE(j.contains("time")) << j.dump();
        if (j.value("type", "") != aType) continue;
        j.erase("time");
        out.push_back(std::move(j));
    }
    return out;
}

}  // namespace quarrow::test
