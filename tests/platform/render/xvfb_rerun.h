#pragma once
// Runs windowed tests where there is no display (CI): the test program starts itself again under Xvfb
// with a filter for those tests, and the outer test checks that they passed there.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/platform/render/render_fixture.h"

namespace quarrow::test {

inline std::string SelfPath() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
    return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
}

// With a display, false: the caller runs its test here. Without one, runs this program's tests matching
// aFilter under xvfb-run (output in TestOutputDir()/aLogName), expects one test passed there (or skips when
// xvfb-run is missing), and returns true: the caller returns at once. aWhat names the test in failures.
inline bool RanUnderXvfbInstead(const std::string& aFilter, const std::string& aLogName,
                                const std::string& aWhat) {
    if (std::getenv("DISPLAY")) return false;
    [&] {
        if (std::getenv("QUARROW_UNDER_XVFB")) FAIL() << "xvfb-run started the test without a DISPLAY";
        if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
            GTEST_SKIP() << "No display and no xvfb-run to make one (Debian package xvfb).";
        }
        const std::string log = (TestOutputDir() / aLogName).string();
        const std::string command = "QUARROW_UNDER_XVFB=1 xvfb-run -a -s '-screen 0 1280x1024x24' '" +
                                    SelfPath() + "' --gtest_filter='" + aFilter + "' > '" + log + "' 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(status, 0) << aWhat << " under Xvfb failed:\n" << text.str();
        EXPECT_NE(text.str().find("[  PASSED  ] 1 test"), std::string::npos) << text.str();
    }();
    return true;
}

}  // namespace quarrow::test
