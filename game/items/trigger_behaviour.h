#pragma once
// TriggerBehaviour: runs its own list of action steps when tagged objects enter or leave its box: door
// sensors, tutorial triggers. A run fires when the first valid object enters (BeganTouch) and/or when the
// last one leaves (EndTouch); each step belongs to one of the two runs, or to both, and waits its delay.
// With checkForKeyThing, only objects whose inventory passes the ThingChecker on this object count as
// entering.

#include <string>
#include <vector>

#include "game/items/action_list.h"
#include "platform/physics/trigger_listener.h"
#include "platform/runtime/routine.h"

namespace quarrow {

class ThingChecker;

class TriggerBehaviour : public InteractiveBehaviour, public platform::ITriggerListener {
    QUARROW_TYPE(TriggerBehaviour, InteractiveBehaviour)
public:
    static constexpr const char* kTag = "TriggerBehaviour";

    bool showBox = true;
    TriggerTouchMode touchMode = TriggerTouchMode::BeganTouch;
    bool isCheckForTag = true;
    std::vector<std::string> tags{"Player"};
    std::vector<ActionItem> list;
    bool checkForKeyThing = false;

    static void DeclareFields(platform::Fields<TriggerBehaviour>& f) {
        f.Add("showBox", &TriggerBehaviour::showBox);
        f.Add("touchMode", &TriggerBehaviour::touchMode);
        f.Add("isCheckForTag", &TriggerBehaviour::isCheckForTag);
        f.Add("tags", &TriggerBehaviour::tags);
        f.Add("list", &TriggerBehaviour::list);
        f.Add("checkForKeyThing", &TriggerBehaviour::checkForKeyThing);
    }

    // Runs the steps of the current run kind with aCaller; refused while inactive. The once rule applies
    // at the call, not at the end of the run.
    bool CallAction(platform::GameObject* aCaller, std::string_view aPort,
                    std::string_view aArguments) override;

    // What the physics reports call (tests and scripted sensors call them too).
    void Enter(platform::GameObject* aObject);
    void Exit(platform::GameObject* aObject);
    void OnTriggerEnter(platform::Collider& aOther) override;
    void OnTriggerExit(platform::Collider& aOther) override;

    // -1 ended, 1 touching, 2 just began.
    int TouchState() const { return _state; }
    int InsideCount() const { return _inside; }
    platform::GameObject* CurrentObject() const { return _currentObject.Get(); }

protected:
    void Start() override;

private:
    bool IsValid(platform::GameObject* aObject, bool aEntering) const;
    platform::Routine Run(platform::Ref<platform::GameObject> aCaller, TriggerTouchMode aKind);

    platform::Ref<platform::GameObject> _currentObject;
    platform::Ref<ThingChecker> _checker;
    int _state = -1;
    int _inside = 0;
    TriggerTouchMode _runKind = TriggerTouchMode::BeganTouch;
};

}  // namespace quarrow
