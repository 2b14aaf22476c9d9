#pragma once
// BuildSystem: Takes payment on build places and reveals what they build. It takes its place in its scenario
// now, with the passes it runs in; its work arrives with the gameplay it belongs to.

#include "framework/core/system_interfaces.h"

namespace quarrow {

class BuildSystem : public moxwork::core::ISystem, public moxwork::core::IExecuteSystem {
public:
    void Execute() override {}
};

}  // namespace quarrow
