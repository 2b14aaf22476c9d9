#pragma once
// BotMovementSystem: Drives the controllers of non-player characters. It takes its place in its scenario now,
// with the passes it runs in; its work arrives with the gameplay it belongs to.

#include "framework/core/system_interfaces.h"

namespace quarrow {

class BotMovementSystem : public moxwork::core::ISystem,
                          public moxwork::core::IExecuteSystem,
                          public moxwork::core::IExecuteFixedSystem {
public:
    void Execute() override {}
    void ExecuteFixed() override {}
};

}  // namespace quarrow
