#pragma once
// TouchStickController: The floating touch stick. The controller takes its place in the Menu scenario now;
// its view arrives with its screen.

#include "framework/core/system_interfaces.h"
#include "game/shell/i_controller.h"

namespace quarrow {

class TouchStickController : public moxwork::core::ISystem, public IController {
public:
    void Show() override { _shown = true; }
    void Hide() override { _shown = false; }
    bool IsViewActive() const override { return _shown; }

private:
    bool _shown = false;
};

}  // namespace quarrow
