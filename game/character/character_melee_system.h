#pragma once
// CharacterMeleeSystem: Swings at what is in front of a character. It takes its place in its scenario now,
// with the passes it runs in; its work arrives with the gameplay it belongs to.

#include "framework/core/system_interfaces.h"

namespace quarrow {

class CharacterMeleeSystem : public moxwork::core::ISystem,
                             public moxwork::core::IExecuteSystem,
                             public moxwork::core::IExecuteFixedSystem {
public:
    void Execute() override {}
    void ExecuteFixed() override {}
};

}  // namespace quarrow
