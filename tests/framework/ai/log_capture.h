#pragma once
// Collects the warnings, errors and assertions written while it lives, so tests can check that a broken
// set-up was reported. The machine tests (tests/framework/fsm) use it too.

#include <string>
#include <string_view>
#include <vector>

#include "framework/utils/a.h"
#include "platform/core/log.h"

namespace moxwork::ai::test {

class LogCapture {
public:
    LogCapture() {
        utils::A::ResetSettings();
        utils::A::stripHtmlTags = true;
        _sink =
            platform::log::AddSink([this](platform::LogLevel aLevel, std::string_view aText, const auto*) {
                if (aLevel == platform::LogLevel::Warning) warnings.emplace_back(aText);
                if (aLevel == platform::LogLevel::Error) errors.emplace_back(aText);
                if (aLevel == platform::LogLevel::Assert) asserts.emplace_back(aText);
            });
    }
    ~LogCapture() {
        platform::log::RemoveSink(_sink);
        utils::A::ResetSettings();
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Whether some warning / error / assertion contains the text.
    bool Warned(std::string_view aText) const { return AnyHas(warnings, aText); }
    bool Erred(std::string_view aText) const { return AnyHas(errors, aText); }
    bool Asserted(std::string_view aText) const { return AnyHas(asserts, aText); }
    // Everything caught, one line each, for failure messages.
    std::string All() const {
        std::string out;
        for (const auto* lines : {&warnings, &errors, &asserts}) {
            for (const std::string& line : *lines) {
                out += line + "\n";
            }
        }
        return out;
    }
    void Clear() {
        warnings.clear();
        errors.clear();
        asserts.clear();
    }

    std::vector<std::string> warnings;
    std::vector<std::string> errors;
    std::vector<std::string> asserts;

private:
    static bool AnyHas(const std::vector<std::string>& aLines, std::string_view aText) {
        for (const std::string& line : aLines) {
            if (line.find(aText) != std::string::npos) return true;
        }
        return false;
    }

    int _sink = 0;
};

}  // namespace moxwork::ai::test
