/*
 * Sorts systems into one list per kind of pass, so that a pass touches just the systems that
 * implement its interface. Add files a system in _systems and in the matching lists, Remove takes
 * it out of them, and the pass methods walk their own list. While the lock count is above 0, both
 * changes wait in _pending, and the Unlock that brings the count to 0 replays them in order. A
 * system handed in by pointer is not owned here and must stay alive while it is listed.
 */
#include "framework/core/mox_base_scenario.h"

#include <algorithm>

namespace moxwork::core {
namespace {
// Inserting after the last pair of equal or lower priority keeps the list exactly as an append followed
// by a stable sort would.
template <class T>
bool Before(const MoxPriorityPair<T>& aNew, const MoxPriorityPair<T>& aListed) {
    return aNew.Priority < aListed.Priority;
}

template <class T>
void InsertIf(WalkList<MoxPriorityPair<T>>& aList, ISystem* aSystem, int aPriority) {
    // A system that does not implement T is simply left out of that list, so its pass costs it
    // nothing.
    if (T* t = dynamic_cast<T*>(aSystem)) aList.InsertOrdered(MoxPriorityPair<T>{t, aPriority}, &Before<T>);
}

template <class T>
void EraseIf(WalkList<MoxPriorityPair<T>>& aList, ISystem* aSystem) {
    // The list holds T pointers, whose address can differ from that of the ISystem part, so the
    // comparison needs the same cast as InsertIf made.
    T* t = dynamic_cast<T*>(aSystem);
    if (!t) return;
    aList.RemoveIf([t](const MoxPriorityPair<T>& e) { return e.System == t; });
}

// From the last element to the first, by the iteration rule.
template <class T, class F>
void Walk(WalkList<MoxPriorityPair<T>>& aList, F&& aCall) {
    aList.WalkBackward([&](const MoxPriorityPair<T>& aPair) { aCall(*aPair.System); }, &Before<T>);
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
    // Finds the first entry with a higher priority: with 1, 5, 5, 9 listed, a new 5 goes to index
    // 3, right before the 9.
    auto at = std::upper_bound(_systems.begin(), _systems.end(), aPriority,
                               [](int p, const MoxPriorityPair<ISystem>& e) { return p < e.Priority; });
    _systems.insert(at, MoxPriorityPair<ISystem>{aSystem, aPriority});
    InsertIf(_initializeSystems, aSystem, aPriority);
    InsertIf(_deinitializeSystems, aSystem, aPriority);
    InsertIf(_disableSystems, aSystem, aPriority);
    InsertIf(_enableSystems, aSystem, aPriority);
    InsertIf(_executeSystems, aSystem, aPriority);
    InsertIf(_executeFixedSystems, aSystem, aPriority);
    InsertIf(_cleanupSystems, aSystem, aPriority);
    InsertIf(_resetSystems, aSystem, aPriority);
    // Called last, so the system is already in all its lists and may use or change the scenario
    // from here.
    aSystem->AddedToEngine();
    return aSystem;
}

ISystem* MoxBaseScenario::Remove(ISystem* aSystem) {
    if (!aSystem) return nullptr;
    if (_lockCount >= 1) {
        // The 0 is a filler: a removal matches by pointer and ignores the priority.
        _pending.push_back({MoxPriorityPair<ISystem>{aSystem, 0}, PendingChange::Remove});
        return aSystem;
    }
    // Takes out all entries of the system, so one Remove undoes several Adds of it.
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
    return aSystem;
}

void MoxBaseScenario::Unlock() {
    --_lockCount;
    if (_lockCount > 0) return;
    // An Unlock without a matching Lock is clamped to 0, so that the next Lock still takes effect.
    _lockCount = 0;
    ApplyPending();
}

void MoxBaseScenario::ApplyPending() {
    const size_t count = _pending.size();
    for (size_t i = 0; i < count && i < _pending.size(); ++i) {
        // Copies the entry, because AddedToEngine or RemovedFromEngine may lock the scenario and
        // queue more, which can move the vector's storage.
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
    // Runs whether or not the scenario is enabled, as do Deinitialize and Reset. A nested scenario
    // is listed as a system here, so the pass descends into it.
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
    // Cleared after the walk, so systems still see IsEnabled() as true while being disabled;
    // Enable likewise sets it last.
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
