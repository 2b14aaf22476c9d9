#pragma once
// ViewlessController: a screen controller whose view has not been built yet. It takes its place in the
// Menu scenario and answers Show and Hide with a flag, so the game's flow and the state dump already see
// the screen come and go; a controller with a real view replaces the base, keeping its own type.

#include "framework/core/system_interfaces.h"
#include "game/shell/i_controller.h"

namespace quarrow {

class ViewlessController : public moxwork::core::ISystem, public IController {
public:
    void Show() override { _shown = true; }
    void Hide() override { _shown = false; }
    bool IsViewActive() const override { return _shown; }

private:
    bool _shown = false;
};

}  // namespace quarrow
