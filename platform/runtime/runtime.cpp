/*
 * Drives component callbacks from lists, so a frame visits only components that have the hook in
 * question. Enabling a component queues it for RunStarts, or lists it directly if it has started
 * before. Each component stores its own index in each list, which lets Leave remove it without a
 * search. Removal leaves a null that Walk skips and Compact later closes, so callbacks may enable
 * or disable components in the middle of a walk.
 */
#include "platform/runtime/runtime.h"

#include <algorithm>

namespace platform {

Runtime& Runtime::Current() {
    static Runtime* runtime = new Runtime();
    return *runtime;
}

Runtime::Runtime() {
    _update.items.reserve(1024);
    _fixed.items.reserve(256);
    _late.items.reserve(256);
    _startQueue.reserve(256);
    _startBatch.reserve(256);
    World::Current().SetComponentListener(this);
}

int Runtime::pendingStartCount() const {
    int n = 0;
    // References to freed components test false and are not counted, though their entries stay
    // until the next RunStarts.
    for (const auto& r : _startQueue)
        n += r ? 1 : 0;
    return n;
}

void Runtime::ComponentEnabled(Component& aComponent) {
    if (aComponent.CallbackMask() == 0) return;  // nothing to call: not tracked at all
    if (aComponent._started) {
        Join(aComponent);
    } else if (!aComponent._startPending) {
        aComponent._startPending = true;
        _startQueue.emplace_back(&aComponent);
    }
}

void Runtime::ComponentDisabled(Component& aComponent) {
    if (aComponent._startPending) {
        // Leaves the queue lazily: the entry is skipped when its component is no longer pending.
        aComponent._startPending = false;
    }
    Leave(aComponent);
}

void Runtime::ComponentFreeing(Component& aComponent) {
    aComponent._startPending = false;
    Leave(aComponent);
}

void Runtime::Join(Component& aComponent) {
    const uint32_t mask = aComponent.CallbackMask();
    // A negative slot means not listed; testing it makes Join harmless to repeat.
    if ((mask & kCallsUpdate) && aComponent._updateSlot < 0) Add(_update, aComponent, aComponent._updateSlot);
    if ((mask & kCallsFixedUpdate) && aComponent._fixedUpdateSlot < 0) {
        Add(_fixed, aComponent, aComponent._fixedUpdateSlot);
    }
    if ((mask & kCallsLateUpdate) && aComponent._lateUpdateSlot < 0)
        Add(_late, aComponent, aComponent._lateUpdateSlot);
}

void Runtime::Leave(Component& aComponent) {
    if (aComponent._updateSlot >= 0) Remove(_update, aComponent._updateSlot);
    if (aComponent._fixedUpdateSlot >= 0) Remove(_fixed, aComponent._fixedUpdateSlot);
    if (aComponent._lateUpdateSlot >= 0) Remove(_late, aComponent._lateUpdateSlot);
}

void Runtime::Add(List& aList, Component& aComponent, int& aSlot) {
    aSlot = static_cast<int>(aList.items.size());
    aList.items.push_back(&aComponent);
}

void Runtime::Remove(List& aList, int& aSlot) {
    // Nulling instead of erasing keeps other indexes valid, also for a walk in progress: removing
    // B from A, B, C leaves C at slot 2.
    aList.items[static_cast<size_t>(aSlot)] = nullptr;
    aSlot = -1;
    ++aList.holes;
}

// Closes the holes in order and rewrites the stored slots: A, null, C becomes A, C, and C's slot
// goes from 2 to 1. It must not run during a walk, whose index would then skip entries.
void Runtime::Compact(List& aList, int Component::*aSlot) {
    size_t w = 0;
    for (size_t r = 0; r < aList.items.size(); ++r) {
        Component* c = aList.items[r];
        if (!c) continue;
        aList.items[w] = c;
        c->*aSlot = static_cast<int>(w);
        ++w;
    }
    aList.items.resize(w);
    aList.holes = 0;
}

template <class F>
void Runtime::Walk(List& aList, int Component::*aSlot, F&& aCall) {
    // Components enabled during the walk are appended and wait for the next walk; removed ones leave a
    // hole that is skipped and compacted once no walk is running.
    const size_t count = aList.items.size();
    // A counter, not a flag, so that a nested walk over the same list leaves compaction to the
    // outermost one.
    ++aList.walking;
    for (size_t i = 0; i < count; ++i) {
        if (Component* c = aList.items[i]) aCall(*c);
    }
    if (--aList.walking == 0 && aList.holes > 0) Compact(aList, aSlot);
}

void Runtime::RunStarts() {
    if (_startQueue.empty()) return;
    // Only those queued before this call start now; components enabled by a Start wait for the next.
    std::swap(_startQueue, _startBatch);
    for (const Ref<Component>& r : _startBatch) {
        Component* c = r.Get();
        // A component disabled and enabled again before its Start is queued twice; the first entry
        // clears the pending mark and the second is skipped here.
        if (!c || !c->_startPending || !c->isActiveAndEnabled()) continue;
        c->_startPending = false;
        // Set before Start is called, so that a component re-enabled inside its own Start is
        // listed directly and not queued for another one.
        c->_started = true;
        if (c->CallbackMask() & kCallsStart) c->Start();
        // Start may have switched the component off again.
        if (r && c->isActiveAndEnabled()) Join(*c);
    }
    _startBatch.clear();
}

void Runtime::RunFixedUpdates() {
    Walk(_fixed, &Component::_fixedUpdateSlot, [](Component& c) { c.FixedUpdate(); });
}

void Runtime::RunUpdates() {
    Walk(_update, &Component::_updateSlot, [](Component& c) { c.Update(); });
}

void Runtime::RunLateUpdates() {
    Walk(_late, &Component::_lateUpdateSlot, [](Component& c) { c.LateUpdate(); });
}

void Runtime::Clear() {
    for (List* l : {&_update, &_fixed, &_late}) {
        for (Component* c : l->items) {
            if (!c) continue;
            // Resets all three slots at once; repeating this for a component found in several
            // lists changes nothing.
            c->_updateSlot = c->_fixedUpdateSlot = c->_lateUpdateSlot = -1;
        }
        l->items.clear();
        l->holes = 0;
    }
    for (const auto& r : _startQueue) {
        if (Component* c = r.Get()) c->_startPending = false;
    }
    _startQueue.clear();
}

}  // namespace platform
