#pragma once
// InformationController: Information panels over world objects. The controller takes its place in the Menu
// scenario now; its view arrives with its screen.

#include "game/shell/viewless_controller.h"

namespace quarrow {

class InformationController : public ViewlessController {};

}  // namespace quarrow
