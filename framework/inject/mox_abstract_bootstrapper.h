#pragma once
// MoxAbstractBootstrapper: the start scene's component that creates the injection container when its
// object is created and lets the game register its shared objects in Configure.

#include "framework/inject/mox_inject_container.h"
#include "platform/core/game_object.h"

namespace moxwork::inject {

class MoxAbstractBootstrapper : public platform::Component {
    QUARROW_TYPE(MoxAbstractBootstrapper, platform::Component)
public:
    void Awake() override;
    virtual void Configure(MoxInjectContainer& /*aContainer*/) {}
};

}  // namespace moxwork::inject
