#pragma once
// InteractiveArea: the trigger zone of a pad, a filter or a popup. It notices tagged objects entering and
// leaving its box and turns that into one "just touched" and one "just left" event, a frame apart at
// the earliest.
//
// Touch state: 0 idle, 1 just touched, 2 held, 3 just left. An object that leaves and comes back within
// a frame is noticed again only after the "just left" frame has passed.

#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/trigger_listener.h"

namespace quarrow {

class Inventory;

class InteractiveArea : public platform::Component, public platform::ITriggerListener {
    QUARROW_TYPE(InteractiveArea, platform::Component)
public:
    platform::Ref<platform::BoxCollider> boxCollider;
    // Editor display only.
    bool showBox = true;
    bool isCheckForTag = true;
    std::vector<std::string> tags{"Player"};

    // Raised with the touching object.
    platform::Event<platform::GameObject*> EventJustTouch;
    platform::Event<platform::GameObject*> EventJustEndTouch;

    // Run-time.
    bool isActive = true;
    bool isSelected = false;

    static void DeclareFields(platform::Fields<InteractiveArea>& f) {
        f.Add("boxCollider", &InteractiveArea::boxCollider);
        f.Add("showBox", &InteractiveArea::showBox);
        f.Add("isCheckForTag", &InteractiveArea::isCheckForTag);
        f.Add("tags", &InteractiveArea::tags);
    }

    // Whether an object's tag lets it touch this area.
    bool PassesTagTest(const platform::GameObject& aObject) const;
    // The touching object (null when none).
    platform::GameObject* TouchingObject() const { return _object.Get(); }
    int TouchState() const { return _state; }

    // What a test or a scripted sensor does when something enters or leaves (the physics reports call
    // these too).
    void Enter(platform::GameObject* aObject);
    void Exit(platform::GameObject* aObject);

    void OnTriggerEnter(platform::Collider& aOther) override;
    void OnTriggerExit(platform::Collider& aOther) override;
    void Update() override;

    // The inventory that an object touching a zone brings: on the object, else on its nearest parent
    // that has one (a collider may sit on a child of the character).
    static Inventory* InventoryOf(platform::GameObject* aObject);

private:
    platform::Ref<platform::GameObject> _object;
    // Tagged colliders inside: the area stays selected until the last one has left.
    int _inside = 0;
    int _state = 0;
};

}  // namespace quarrow
