#pragma once
// InformationSystem: Keeps information panels on their world objects. It takes its place in its scenario now,
// with the passes it runs in; its work arrives with the gameplay it belongs to.

#include "framework/core/system_interfaces.h"

namespace quarrow {

class InformationSystem : public moxwork::core::ISystem,
                          public moxwork::core::IInitializeSystem,
                          public moxwork::core::IDeinitializeSystem,
                          public moxwork::core::IExecuteSystem,
                          public moxwork::core::ICleanupSystem {
public:
    void Initialize() override {}
    void Deinitialize() override {}
    void Execute() override {}
    void Cleanup() override {}
};

}  // namespace quarrow
