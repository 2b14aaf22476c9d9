#include "game/items/action_list.h"

#include "framework/utils/a.h"

namespace quarrow {

using moxwork::utils::A;

void ActionItem::Perform(platform::GameObject* aCaller, std::string_view aOwnerName) {
    InteractiveBehaviour* t = target.Get();
    if (!t) {
        A::Warning("Can't find target for `" + std::string(aOwnerName) + "`.", ActionList::kSender);
    } else {
        switch (mode) {
            case ActionMode::Call:
                // A target that refuses (inactive) is skipped silently.
                t->CallAction(aCaller, port, arguments);
                break;
            case ActionMode::Enable:
                t->SetActivity(true);
                break;
            case ActionMode::Disable:
                t->SetActivity(false);
                break;
        }
    }
    Caller = nullptr;
    isCalled = true;
}

void ActionList::Awake() {
    _t = transform();
}

void ActionList::CallAction(platform::GameObject* aCaller, bool aUseDelays) {
    if (_isCalled && once) return;
    for (ActionItem& item : list) {
        item.Caller = aCaller;
        item.isCalled = false;
    }
    if (aUseDelays) {
        // The run belongs to this component: it ends early when the object goes.
        platform::StartRoutine(this, DelayedRun(aCaller));
        _isCalled = true;
    } else {
        ImmediatelyCallAll(aCaller);
        _isCalled = true;
    }
}

void ActionList::ImmediatelyCallAll(platform::GameObject* aCaller) {
    const std::string& name = gameObject()->name();
    // A step may change the list (a target wired back to this object); walk by index.
    for (size_t i = 0; i < list.size(); ++i)
        list[i].Perform(aCaller, name);
    _completeCallback.Invoke();
}

platform::Routine ActionList::DelayedRun(platform::Ref<platform::GameObject> aCaller) {
    // The number of steps is read once, when the run starts.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        const float delay = i < list.size() ? list[i].delay : 0.0f;
        co_await platform::WaitForSeconds(delay);
        if (i < list.size()) list[i].Perform(aCaller.Get(), gameObject()->name());
    }
    _completeCallback.Invoke();
}

}  // namespace quarrow
