/*
 * Sorts systems into one list per interface they implement and runs each phase by walking the
 * matching list from its end. Add and Remove change the lists at once, or queue the change while a
 * lock is held; the Unlock that brings the count to zero replays the queue in order. The passes
 * take no lock themselves, so a system added or removed during a pass alters the list being
 * walked.
 */
#include "framework/core/mox_base_scenario.h"

#include <algorithm>

namespace moxwork::core {
namespace {
// Inserting after the last pair of equal or lower priority keeps the list exactly as an append followed
// by a stable sort would, without a sort buffer.
template <class T>
void Insert(std::vector<MoxPriorityPair<T>>& aList, T* aSystem, int aPriority) {
    // Adding priority 5 to 1, 5, 9 lands at index 2, so a pass calls 9, the new 5, the old 5, then
    // 1.
    auto at = std::upper_bound(aList.begin(), aList.end(), aPriority,
                               [](int p, const MoxPriorityPair<T>& e) { return p < e.Priority; });
    aList.insert(at, MoxPriorityPair<T>{aSystem, aPriority});
}

template <class T>
void InsertIf(std::vector<MoxPriorityPair<T>>& aList, ISystem* aSystem, int aPriority) {
    if (T* t = dynamic_cast<T*>(aSystem)) Insert(aList, t, aPriority);
}

template <class T>
void EraseIf(std::vector<MoxPriorityPair<T>>& aList, ISystem* aSystem) {
    T* t = dynamic_cast<T*>(aSystem);
    if (!t) return;
    // Compares the cast pointer, since with multiple inheritance an interface may sit at another
    // address than the ISystem.
    std::erase_if(aList, [t](const MoxPriorityPair<T>& e) { return e.System == t; });
}

// Walks from the last element to the first, re-reading the list at every step so that systems removed
// during the walk (the current one included) neither crash it nor get called.
template <class T, class F>
void Walk(const std::vector<MoxPriorityPair<T>>& aList, F&& aCall) {
    for (int i = static_cast<int>(aList.size()) - 1; i >= 0; --i) {
        // When the list shrank to i or below, i becomes the size and the loop's decrement moves on
        // to the new last element: at i = 4 with 2 left, the next index is 1.
        if (i >= static_cast<int>(aList.size())) {
            i = static_cast<int>(aList.size());
            continue;
        }
        aCall(*aList[static_cast<size_t>(i)].System);
    }
}
}  // namespace

MoxBaseScenario::MoxBaseScenario(std::string aName) : Name(std::move(aName)) {}

MoxBaseScenario::~MoxBaseScenario() = default;

ISystem* MoxBaseScenario::Add(ISystem* aSystem, int aPriority) {
    if (!aSystem) return nullptr;
    if (_lockCount >= 1) {
        _pending.push_back({MoxPriorityPair<ISystem>{aSystem, aPriority}, PendingChange::Add});
        return aSystem;
    }
    Insert(_systems, aSystem, aPriority);
    InsertIf(_initializeSystems, aSystem, aPriority);
    InsertIf(_deinitializeSystems, aSystem, aPriority);
    InsertIf(_disableSystems, aSystem, aPriority);
    InsertIf(_enableSystems, aSystem, aPriority);
    InsertIf(_executeSystems, aSystem, aPriority);
    InsertIf(_executeFixedSystems, aSystem, aPriority);
    InsertIf(_cleanupSystems, aSystem, aPriority);
    InsertIf(_resetSystems, aSystem, aPriority);
    // Runs after the inserts, so Get already finds the system during this callback.
    aSystem->AddedToEngine();
    return aSystem;
}

ISystem* MoxBaseScenario::Remove(ISystem* aSystem) {
    if (!aSystem) return nullptr;
    if (_lockCount >= 1) {
        _pending.push_back({MoxPriorityPair<ISystem>{aSystem, 0}, PendingChange::Remove});
        return aSystem;
    }
    std::erase_if(_systems, [aSystem](const MoxPriorityPair<ISystem>& e) { return e.System == aSystem; });
    EraseIf(_initializeSystems, aSystem);
    EraseIf(_deinitializeSystems, aSystem);
    EraseIf(_disableSystems, aSystem);
    EraseIf(_enableSystems, aSystem);
    EraseIf(_executeSystems, aSystem);
    EraseIf(_executeFixedSystems, aSystem);
    EraseIf(_cleanupSystems, aSystem);
    EraseIf(_resetSystems, aSystem);
    aSystem->RemovedFromEngine();
    // Systems created by Add<T> stay in _owned, so the returned pointer remains valid until the
    // scenario is destroyed.
    return aSystem;
}

void MoxBaseScenario::Unlock() {
    --_lockCount;
    if (_lockCount > 0) return;
    // An Unlock without a Lock leaves -1; going back to 0 keeps the next Lock effective.
    _lockCount = 0;
    ApplyPending();
}

void MoxBaseScenario::ApplyPending() {
    const size_t count = _pending.size();
    for (size_t i = 0; i < count && i < _pending.size(); ++i) {
        // Copied, not referenced: a callback run by Add or Remove may lock, queue further changes
        // and make _pending reallocate.
        auto [pair, change] = _pending[i];
        if (change == PendingChange::Add) {
            Add(pair.System, pair.Priority);
        } else {
            Remove(pair.System);
        }
    }
    _pending.clear();
}

void MoxBaseScenario::Initialize() {
    Walk(_initializeSystems, [](IInitializeSystem& s) { s.Initialize(); });
}

void MoxBaseScenario::Deinitialize() {
    Walk(_deinitializeSystems, [](IDeinitializeSystem& s) { s.Deinitialize(); });
}

void MoxBaseScenario::Execute() {
    if (!_enabled) return;
    Walk(_executeSystems, [](IExecuteSystem& s) { s.Execute(); });
}

void MoxBaseScenario::ExecuteFixed() {
    if (!_enabled) return;
    Walk(_executeFixedSystems, [](IExecuteFixedSystem& s) { s.ExecuteFixed(); });
}

void MoxBaseScenario::Cleanup() {
    if (!_enabled) return;
    Walk(_cleanupSystems, [](ICleanupSystem& s) { s.Cleanup(); });
}

void MoxBaseScenario::Disable() {
    Walk(_disableSystems, [](IDisableSystem& s) { s.Disable(); });
    // Cleared after the walk, so systems still see IsEnabled() true while they are being disabled.
    // From then on Execute, ExecuteFixed and Cleanup do nothing, but Initialize, Deinitialize and
    // Reset still run.
    _enabled = false;
}

void MoxBaseScenario::Enable() {
    Walk(_enableSystems, [](IEnableSystem& s) { s.Enable(); });
    _enabled = true;
}

void MoxBaseScenario::Reset() {
    Walk(_resetSystems, [](IResetSystem& s) { s.Reset(); });
}

}  // namespace moxwork::core
