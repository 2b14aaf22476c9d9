#pragma once
// ActionList: the authored wiring of a level. Each step pokes one target behaviour: calls a port with
// arguments, or switches its activity on or off. A list runs at once, or step by step with each step's
// delay (every step then runs in a later frame than the one that reached it). `once` lists run at most
// once in their life. TriggerBehaviour keeps its own array of the same steps.

#include <string>
#include <vector>

#include "game/items/interactive_behaviour.h"
#include "platform/core/enum_names.h"
#include "platform/core/event.h"
#include "platform/core/fields.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/runtime/routine.h"

namespace quarrow {

enum class ActionMode : int { Call = 0, Enable = 1, Disable = 2 };
enum class TriggerTouchMode : int { BeganTouch = 0, EndTouch = 1, BeganAndEndTouch = 2 };

struct ActionItem {
    platform::Ref<InteractiveBehaviour> target;
    ActionMode mode = ActionMode::Call;
    float delay = 0.0f;
    std::string port;
    std::string arguments;
    TriggerTouchMode touchMode = TriggerTouchMode::BeganTouch;
    // Editor display only.
    platform::Color linkColor = platform::Color::White();
    bool isOpened = false;
    bool isWaitingForProcessing = false;
    // Run-time: the step ran in the current run; the object that started the run (cleared after the step).
    bool isCalled = false;
    platform::Ref<platform::GameObject> Caller;

    static void DeclareFields(platform::Fields<ActionItem>& f) {
        f.Add("target", &ActionItem::target);
        f.Add("mode", &ActionItem::mode);
        f.Add("delay", &ActionItem::delay);
        f.Add("port", &ActionItem::port);
        f.Add("arguments", &ActionItem::arguments);
        f.Add("touchMode", &ActionItem::touchMode);
        f.Add("linkColor", &ActionItem::linkColor);
    }

    // Performs the step on its target; a missing target is reported, naming aOwnerName.
    void Perform(platform::GameObject* aCaller, std::string_view aOwnerName);
};

class ActionList : public platform::Component {
    QUARROW_TYPE(ActionList, platform::Component)
public:
    static constexpr const char* kSender = "[ActionList]";

    bool once = false;
    std::vector<ActionItem> list;

    static void DeclareFields(platform::Fields<ActionList>& f) {
        f.Add("once", &ActionList::once);
        f.Add("list", &ActionList::list);
    }

    // Runs the list (aUseDelays: step by step after each delay; otherwise at once). A `once` list that
    // ran before does nothing.
    void CallAction(platform::GameObject* aCaller, bool aUseDelays);
    // The one-shot callback run when the next run finishes (replaces an earlier one).
    void OnComplete(std::function<void()> aCallback) { _completeCallback.Set(std::move(aCallback)); }
    // The immediate run, without the once check and the preparation of CallAction.
    void ImmediatelyCallAll(platform::GameObject* aCaller = nullptr);

    bool IsCalled() const { return _isCalled; }

protected:
    void Awake() override;

private:
    platform::Routine DelayedRun(platform::Ref<platform::GameObject> aCaller);

    bool _isCalled = false;
    platform::Callback<> _completeCallback;
    platform::Ref<platform::Transform> _t;
};

}  // namespace quarrow

QUARROW_ENUM_NAMES(quarrow::ActionMode, {quarrow::ActionMode::Call, "Call"},
                   {quarrow::ActionMode::Enable, "Enable"}, {quarrow::ActionMode::Disable, "Disable"})
QUARROW_ENUM_NAMES(quarrow::TriggerTouchMode, {quarrow::TriggerTouchMode::BeganTouch, "BeganTouch"},
                   {quarrow::TriggerTouchMode::EndTouch, "EndTouch"},
                   {quarrow::TriggerTouchMode::BeganAndEndTouch, "BeganAndEndTouch"})
