#pragma once
// CharacterBackpackSystem: Builds the carried stack on the hero's back. It takes its place in its scenario
// now, with the passes it runs in; its work arrives with the gameplay it belongs to.

#include "framework/core/system_interfaces.h"

namespace quarrow {

class CharacterBackpackSystem : public moxwork::core::ISystem, public moxwork::core::IInitializeSystem {
public:
    void Initialize() override {}
};

}  // namespace quarrow
