#pragma once
// A clean engine, world and clock for every test.
#include <gtest/gtest.h>

#include "framework/core/mox_engine.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace quarrow::test {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    static void Clean() {
        moxwork::core::MoxEngine::Shutdown();
        platform::World::Current().Reset();
        platform::Time::Reset();
    }
    // One frame: the clock advances, the engine executes, destroyed objects are freed.
    static void Frame(float aDeltaTime) {
        platform::Time::BeginFrame(aDeltaTime);
        moxwork::core::MoxEngine::Execute();
        platform::World::Current().FlushDestroyed();
    }
};

}  // namespace quarrow::test
