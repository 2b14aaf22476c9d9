/*
 * Checks once, at start, that the magnet's object carries an Inventory, and only warns when it
 * does not: isActive is left as it is.
 */
#include "game/items/magnet.h"

#include "framework/utils/a.h"
#include "platform/core/game_object.h"

namespace quarrow {

void Magnet::Start() {
    if (!GetComponent<Inventory>()) {
        moxwork::utils::A::Warning("The magnet of `" + gameObject()->name() +
                                       "` has no Inventory on its object: it pulls nothing in.",
                                   "[Magnet]", this);
    }
}

}  // namespace quarrow
