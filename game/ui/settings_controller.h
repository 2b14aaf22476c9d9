#pragma once
// SettingsController: The settings screen. The controller takes its place in the Menu scenario now; its view
// arrives with its screen.

#include "game/shell/viewless_controller.h"

namespace quarrow {

class SettingsController : public ViewlessController {};

}  // namespace quarrow
