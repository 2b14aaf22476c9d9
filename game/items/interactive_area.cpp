/*
 * Turns enter and leave reports into touch events that follow the frame. Enter and Exit only
 * update a shared count, the selected flag and the remembered object; Update reads these and steps
 * the touch state, so handlers run from Update and not from inside a physics report. While
 * isActive is false the state stands still, though entries and exits are still counted.
 */
#include "game/items/interactive_area.h"

#include <algorithm>

#include "game/items/inventory.h"
#include "platform/physics/collider.h"

namespace quarrow {

bool InteractiveArea::PassesTagTest(const platform::GameObject& aObject) const {
    if (!isCheckForTag) return true;
    return std::find(tags.begin(), tags.end(), aObject.tag()) != tags.end();
}

void InteractiveArea::Enter(platform::GameObject* aObject) {
    if (!aObject || !PassesTagTest(*aObject)) return;
    ++_inside;
    _object = aObject;
    isSelected = true;
}

void InteractiveArea::Exit(platform::GameObject* aObject) {
    if (!aObject || !PassesTagTest(*aObject)) return;
    // An exit that was never counted leaves the count at zero, so later entries and exits still
    // pair up.
    if (_inside > 0) --_inside;
    if (_inside == 0) isSelected = false;
}

void InteractiveArea::OnTriggerEnter(platform::Collider& aOther) {
    Enter(aOther.gameObject());
}

void InteractiveArea::OnTriggerExit(platform::Collider& aOther) {
    Exit(aOther.gameObject());
}

void InteractiveArea::Update() {
    if (!isActive) return;
    switch (_state) {
        case 0:
            if (isSelected) {
                _state = 1;
                EventJustTouch.Raise(_object.Get());
            }
            break;
        case 1:
            if (isSelected) {
                _state = 2;
            } else {
                _state = 3;
                EventJustEndTouch.Raise(_object.Get());
                // Cleared only after the event, so handlers can still read TouchingObject.
                _object = nullptr;
            }
            break;
        case 2:
            if (!isSelected) {
                _state = 3;
                EventJustEndTouch.Raise(_object.Get());
                _object = nullptr;
            }
            break;
        default:
            if (!isSelected) _state = 0;
            break;
    }
}

Inventory* InteractiveArea::InventoryOf(platform::GameObject* aObject) {
    if (!aObject) return nullptr;
    if (Inventory* own = aObject->GetComponent<Inventory>()) return own;
    return aObject->GetComponentInParent<Inventory>();
}

}  // namespace quarrow
