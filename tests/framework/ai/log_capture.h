#pragma once
// Collects the warnings written while it lives, so tests can check that a broken set-up was reported.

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
            });
    }
    ~LogCapture() {
        platform::log::RemoveSink(_sink);
        utils::A::ResetSettings();
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Whether some warning contains the text.
    bool Warned(std::string_view aText) const {
        for (const std::string& w : warnings) {
            if (w.find(aText) != std::string::npos) return true;
        }
        return false;
    }

    std::vector<std::string> warnings;

private:
    int _sink = 0;
};

}  // namespace moxwork::ai::test
