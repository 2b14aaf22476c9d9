#pragma once
// TutorialSystem: Guides the first minutes of play. It takes its place in its scenario now, with the passes
// it runs in; its work arrives with the gameplay it belongs to.

#include "framework/core/system_interfaces.h"

namespace quarrow {

class TutorialSystem : public moxwork::core::ISystem,
                       public moxwork::core::IInitializeSystem,
                       public moxwork::core::IDeinitializeSystem,
                       public moxwork::core::IExecuteSystem {
public:
    void Initialize() override {}
    void Deinitialize() override {}
    void Execute() override {}
};

}  // namespace quarrow
