#pragma once
// The scenario that steps every automatic task manager once per frame.

#include <memory>
#include <vector>

#include "framework/core/mox_base_scenario.h"

namespace moxwork::tasks {

class MoxTaskManager;

class MoxTaskManagerScenario : public core::MoxScenario {
public:
    MoxTaskManagerScenario() : core::MoxScenario("Task Manager Scenario") {}

    using core::MoxScenario::Add;
    using core::MoxScenario::Remove;
    void Add(const std::shared_ptr<MoxTaskManager>& aManager);
    void Remove(const MoxTaskManager* aManager);
    // Kills every manager, from the last to the first.
    void KillAll();
    int ManagerCount() const { return static_cast<int>(_managers.size()); }

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override;

private:
    std::vector<std::shared_ptr<MoxTaskManager>> _managers;
};

}  // namespace moxwork::tasks
