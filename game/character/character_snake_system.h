#pragma once
// CharacterSnakeSystem: Lines followers up on the trail behind the hero. It takes its place in its scenario
// now, with the passes it runs in; its work arrives with the gameplay it belongs to.

#include "framework/core/system_interfaces.h"

namespace quarrow {

class CharacterSnakeSystem : public moxwork::core::ISystem, public moxwork::core::IExecuteSystem {
public:
    void Execute() override {}
};

}  // namespace quarrow
