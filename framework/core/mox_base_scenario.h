#pragma once
// MoxBaseScenario: an ordered group of systems that is itself a system, so scenarios nest.
//
// Every list is kept sorted by ascending priority (stable among equals). Passes walk their list from
// the last element to the first, so the higher priority number runs first and, among equal
// priorities, the later-added system runs first. Passes follow the iteration rule (mox_node_list.h): a
// system removed during a pass (itself, one that ran, one still to come) does not run after its removal,
// and one added during a pass joins the lists at once (AddedToEngine runs then) but first runs in the
// next pass.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/mox_priority_pair.h"
#include "framework/core/mox_walk_list.h"
#include "framework/core/system_interfaces.h"

namespace moxwork::core {

class MoxBaseScenario : public ISystem,
                        public IInitializeSystem,
                        public IDeinitializeSystem,
                        public IExecuteSystem,
                        public IExecuteFixedSystem,
                        public ICleanupSystem,
                        public IEnableSystem,
                        public IDisableSystem,
                        public IResetSystem {
public:
    explicit MoxBaseScenario(std::string aName);
    ~MoxBaseScenario() override;
    MoxBaseScenario(const MoxBaseScenario&) = delete;
    MoxBaseScenario& operator=(const MoxBaseScenario&) = delete;

    const std::string Name;

    // Creates a T (owned by this scenario for the rest of its life) and adds it.
    template <class T>
    T* Add(int aPriority) {
        static_assert(std::is_base_of_v<ISystem, T>, "Add<T> needs an ISystem");
        auto owned = std::make_unique<T>();
        T* system = owned.get();
        _owned.push_back(std::move(owned));
        Add(static_cast<ISystem*>(system), aPriority);
        return system;
    }
    // Returns aSystem. While locked the change is queued and AddedToEngine waits until it is applied.
    virtual ISystem* Add(ISystem* aSystem, int aPriority);
    // Returns aSystem; RemovedFromEngine runs even if the system was not a member.
    virtual ISystem* Remove(ISystem* aSystem);

    // The first system (in priority order) that is a T, removed; or null.
    template <class T>
    T* Remove() {
        T* system = Get<T>();
        if (system) Remove(static_cast<ISystem*>(system));
        return system;
    }
    // The first system (in priority order) that is a T, or null.
    template <class T>
    T* Get() const {
        for (const auto& pair : _systems) {
            if (T* t = dynamic_cast<T*>(pair.System)) return t;
        }
        return nullptr;
    }

    bool IsLocked() const { return _lockCount > 0; }
    void Lock() { ++_lockCount; }
    void Unlock();
    bool IsEnabled() const { return _enabled; }

    void AddedToEngine() override {}
    void RemovedFromEngine() override {}
    void Initialize() override;
    void Deinitialize() override;
    void Execute() override;
    void ExecuteFixed() override;
    void Cleanup() override;
    void Disable() override;
    void Enable() override;
    void Reset() override;

    // Read access for tools and state dumps (during that pass a list may show holes: empty pairs).
    const std::vector<MoxPriorityPair<ISystem>>& Systems() const { return _systems; }
    const std::vector<MoxPriorityPair<IExecuteSystem>>& ExecuteSystems() const {
        return _executeSystems.Dense();
    }
    const std::vector<MoxPriorityPair<IExecuteFixedSystem>>& ExecuteFixedSystems() const {
        return _executeFixedSystems.Dense();
    }

protected:
    template <class T>
    using PassList = WalkList<MoxPriorityPair<T>>;

    void ApplyPending();

    int _lockCount = 0;
    bool _enabled = true;
    // Every system, in priority order; passes never walk it.
    std::vector<MoxPriorityPair<ISystem>> _systems;
    PassList<IInitializeSystem> _initializeSystems;
    PassList<IDeinitializeSystem> _deinitializeSystems;
    PassList<IExecuteSystem> _executeSystems;
    PassList<IExecuteFixedSystem> _executeFixedSystems;
    PassList<IEnableSystem> _enableSystems;
    PassList<IDisableSystem> _disableSystems;
    PassList<ICleanupSystem> _cleanupSystems;
    PassList<IResetSystem> _resetSystems;
    std::vector<std::pair<MoxPriorityPair<ISystem>, PendingChange>> _pending;

private:
    std::vector<std::unique_ptr<ISystem>> _owned;
};

// The concrete scenario type the game and the framework derive their scenarios from.
class MoxScenario : public MoxBaseScenario {
public:
    explicit MoxScenario(std::string aName = "Scenario") : MoxBaseScenario(std::move(aName)) {}
};

}  // namespace moxwork::core
