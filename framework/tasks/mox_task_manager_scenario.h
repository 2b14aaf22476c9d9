#pragma once
// The scenario that steps every automatic task manager once per frame.

#include <memory>
#include <vector>

#include "framework/core/mox_base_scenario.h"
#include "framework/core/mox_walk_list.h"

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
    int ManagerCount() const { return _managers.Live(); }

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override;

private:
    // Walked by the iteration rule (mox_node_list.h): a manager that stops during the walk leaves a hole,
    // one started during it is first stepped in the next frame.
    core::WalkList<std::shared_ptr<MoxTaskManager>> _managers;
};

}  // namespace moxwork::tasks
