#pragma once
// MagnetSystem: Pulls pick-ups into the hero's inventory. It takes its place in its scenario now, with the
// passes it runs in; its work arrives with the gameplay it belongs to.

#include "framework/core/system_interfaces.h"

namespace quarrow {

class MagnetSystem : public moxwork::core::ISystem,
                     public moxwork::core::IExecuteSystem,
                     public moxwork::core::ICleanupSystem {
public:
    void Execute() override {}
    void Cleanup() override {}
};

}  // namespace quarrow
