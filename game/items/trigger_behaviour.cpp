/*
 * Turns enter and exit reports into at most one run of steps per occupied spell, however many
 * objects overlap. Enter and Exit filter through IsValid, keep the count in _inside and the phase
 * in _state, and set _runKind just before CallAction. CallAction stamps the caller on the steps,
 * starts the Run routine and then closes the call through FinishCall.
 */
#include "game/items/trigger_behaviour.h"

#include <algorithm>

#include "framework/utils/a.h"
#include "game/items/inventory.h"
#include "game/items/thing_checker.h"
#include "platform/physics/collider.h"

namespace quarrow {

using moxwork::utils::A;

void TriggerBehaviour::Start() {
    _checker = GetComponent<ThingChecker>();
    if (checkForKeyThing && !_checker) A::Warning("Required ThingChecker component!", kTag, this);
}

bool TriggerBehaviour::IsValid(platform::GameObject* aObject, bool aEntering) const {
    if (!aObject) return false;
    if (isCheckForTag && std::find(tags.begin(), tags.end(), aObject->tag()) == tags.end()) return false;
    // Leaving skips the key check, so an object that gave its key thing away while inside is still
    // counted out.
    if (aEntering && checkForKeyThing && _checker) {
        const Inventory* inventory = aObject->GetComponent<Inventory>();
        if (!inventory) {
            A::Warning("Object `" + aObject->name() + "` required inventory for checking key object!", kTag,
                       this);
            return false;
        }
        if (!_checker->HasThingIn(*inventory)) return false;
    }
    return true;
}

void TriggerBehaviour::OnTriggerEnter(platform::Collider& aOther) {
    Enter(aOther.gameObject());
}

void TriggerBehaviour::OnTriggerExit(platform::Collider& aOther) {
    Exit(aOther.gameObject());
}

void TriggerBehaviour::Enter(platform::GameObject* aObject) {
    if (!isActive || !IsValid(aObject, true)) return;
    ++_inside;
    // Later objects only raise the count; the first one stays the current object.
    if (_state == 1 || _state == 2) return;
    _state = 2;
    _currentObject = aObject;
    if (touchMode == TriggerTouchMode::BeganTouch || touchMode == TriggerTouchMode::BeganAndEndTouch) {
        _runKind = TriggerTouchMode::BeganTouch;
        CallAction(aObject, {}, {});
    }
}

void TriggerBehaviour::Exit(platform::GameObject* aObject) {
    if (!isActive || !IsValid(aObject, false)) return;
    if (_inside > 0) --_inside;
    if (_inside > 0) return;
    if (_state == 1 || _state == 2) {
        _inside = 0;
        _state = -1;
        if (touchMode == TriggerTouchMode::EndTouch || touchMode == TriggerTouchMode::BeganAndEndTouch) {
            _runKind = TriggerTouchMode::EndTouch;
            // The caller is the object that began the touch, which need not be the one leaving
            // last.
            CallAction(_currentObject.Get(), {}, {});
        }
    }
    _currentObject = nullptr;
}

bool TriggerBehaviour::CallAction(platform::GameObject* aCaller, std::string_view aPort,
                                  std::string_view aArguments) {
    if (!isActive) return false;
    for (ActionItem& item : list)
        item.Caller = aCaller;
    // The run kind is passed by value, so a touch that ends during a delay does not change which
    // steps this run picks.
    platform::StartRoutine(this, Run(aCaller, _runKind));
    return FinishCall(aCaller, aPort, aArguments);
}

platform::Routine TriggerBehaviour::Run(platform::Ref<platform::GameObject> aCaller, TriggerTouchMode aKind) {
    const size_t count = list.size();
    for (size_t i = 0; i < count && i < list.size(); ++i) {
        const TriggerTouchMode mode = list[i].touchMode;
        if (mode != TriggerTouchMode::BeganAndEndTouch && mode != aKind) continue;
        if (list[i].delay > 0.0f) co_await platform::WaitForSeconds(list[i].delay);
        // The list may have shrunk during the wait, so the index is tested again before use.
        if (i < list.size()) list[i].Perform(aCaller.Get(), gameObject()->name());
    }
}

}  // namespace quarrow
