#pragma once
// Helpers for the tests of authored fields: JSON from text, and a field context that keeps its messages.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "platform/core/field_info.h"

namespace quarrow::test {

inline platform::Json ParseJson(const char* aText) {
    return platform::Json::parse(aText);
}

// Collects error messages instead of logging them.
class RecordingContext final : public platform::FieldContext {
public:
    std::vector<std::string> messages;
    std::string All() const {
        std::string all;
        for (const std::string& m : messages)
            all += m + "\n";
        return all;
    }

protected:
    void Report(const std::string& aMessage) override { messages.push_back(aMessage); }
};

}  // namespace quarrow::test
