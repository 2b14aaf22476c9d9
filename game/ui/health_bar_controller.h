#pragma once
// HealthBarController: Health bars over their owners. The controller takes its place in the Menu scenario
// now; its view arrives with its screen.

#include "game/shell/viewless_controller.h"

namespace quarrow {

class HealthBarController : public ViewlessController {};

}  // namespace quarrow
