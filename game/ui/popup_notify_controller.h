#pragma once
// PopupNotifyController: Popup notifications. The controller takes its place in the Menu scenario now; its
// view arrives with its screen.

#include "game/shell/viewless_controller.h"

namespace quarrow {

class PopupNotifyController : public ViewlessController {};

}  // namespace quarrow
