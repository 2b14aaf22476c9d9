#pragma once
// UIEventListener: turns the pointer reports of its widget into events, for code that wants to listen
// from outside (touch areas, tests).

#include "platform/core/event.h"
#include "platform/core/fields.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/widget.h"

namespace platform {

class UIEventListener final : public Component, public IPointerHandler {
    QUARROW_TYPE(UIEventListener, Component)
public:
    Event<const PointerEvent&> EventOver;
    Event<const PointerEvent&> EventOut;
    Event<const PointerEvent&> EventPress;
    Event<const PointerEvent&> EventRelease;
    Event<const PointerEvent&> EventClick;
    Event<const PointerEvent&> EventDrag;

    // The listener on aObject (added, and its widget made a pointer target, when missing).
    static UIEventListener* Get(GameObject* aObject);

    void OnPointerOver(const PointerEvent& aEvent) override { EventOver.Raise(aEvent); }
    void OnPointerOut(const PointerEvent& aEvent) override { EventOut.Raise(aEvent); }
    void OnPointerPress(const PointerEvent& aEvent) override { EventPress.Raise(aEvent); }
    void OnPointerRelease(const PointerEvent& aEvent) override { EventRelease.Raise(aEvent); }
    void OnPointerClick(const PointerEvent& aEvent) override { EventClick.Raise(aEvent); }
    void OnPointerDrag(const PointerEvent& aEvent) override { EventDrag.Raise(aEvent); }

protected:
    void Awake() override {
        if (Widget* w = GetComponent<Widget>()) w->raycastTarget = true;
    }
};

}  // namespace platform
