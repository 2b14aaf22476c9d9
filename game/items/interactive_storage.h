#pragma once
// InteractiveStorage: a plain action target that carries an Inventory for pads to find (a workbench's
// stock, a pile). It has no behaviour of its own.

#include "game/items/interactive_behaviour.h"

namespace quarrow {

class InteractiveStorage : public InteractiveBehaviour {
    QUARROW_TYPE(InteractiveStorage, InteractiveBehaviour)
};

}  // namespace quarrow
