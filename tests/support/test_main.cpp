// The test programs' main: GoogleTest, with the platform log kept quiet unless QUARROW_TEST_VERBOSE is
// set (tests that provoke errors on purpose would otherwise flood the output).
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!std::getenv("QUARROW_TEST_VERBOSE")) platform::log::SetConsoleQuiet(true);
    return RUN_ALL_TESTS();
}
