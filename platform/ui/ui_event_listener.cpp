/*
 * Finds or adds the listener of an object and makes the object's widget, if there is one, a
 * raycast target.
 */
#include "platform/ui/ui_event_listener.h"

#include "platform/core/game_object.h"

namespace platform {

UIEventListener* UIEventListener::Get(GameObject* aObject) {
    if (!aObject) return nullptr;
    UIEventListener* l = aObject->GetComponent<UIEventListener>();
    if (!l) l = aObject->AddComponent<UIEventListener>();
    if (Widget* w = aObject->GetComponent<Widget>()) w->raycastTarget = true;
    return l;
}

}  // namespace platform
