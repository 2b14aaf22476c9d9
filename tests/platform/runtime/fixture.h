/*
 * Gives the runtime tests a shared base that cleans up both before and after each test, so neither
 * leftovers from elsewhere nor its own objects leak across.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/runtime/application.h"
#include "platform/runtime/routine_scheduler.h"
#include "platform/runtime/runtime.h"
#include "tests/support/clean_world.h"

namespace quarrow::test {

// A clean world, clock, runtime and scheduler, and a journal of what ran.
class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    static void Clean() {
        ::quarrow::test::CleanWorld();
        journal().clear();
    }

public:
    // Static and public so that components and coroutines outside the fixture can write to it.
    static std::vector<std::string>& journal() {
        static std::vector<std::string> j;
        return j;
    }
    static void Note(const std::string& aText) { journal().push_back(aText); }
};

}  // namespace quarrow::test
