#pragma once
// The warnings, errors and assertions written while it lives, with the logger's settings reset and its
// markup stripped so the checks read the plain messages. The machine tests (tests/framework/fsm) use it
// too.

#include "framework/utils/a.h"
#include "tests/support/log_capture.h"

namespace moxwork::ai::test {

class LogCapture : public quarrow::test::LogCapture {
public:
    LogCapture() : quarrow::test::LogCapture(Keep::Problems) {
        utils::A::ResetSettings();
        utils::A::stripHtmlTags = true;
    }
    ~LogCapture() { utils::A::ResetSettings(); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
};

}  // namespace moxwork::ai::test
