#pragma once
// InformationSystem: keeps every visible popup of the information layer over its world object, each
// frame while started, and hides them all at once when play stops (the level-complete screen opens, or
// the level goes).

#include "framework/core/mox_node_list.h"
#include "framework/core/system_interfaces.h"
#include "game/ui/info_popup.h"

namespace quarrow {

class InformationSystem : public moxwork::core::ISystem,
                          public moxwork::core::IInitializeSystem,
                          public moxwork::core::IDeinitializeSystem,
                          public moxwork::core::IExecuteSystem,
                          public moxwork::core::ICleanupSystem {
public:
    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Initialize() override;
    void Deinitialize() override;
    void Execute() override;
    void Cleanup() override {}

    // Play stopped: no more following, every popup hidden at once.
    void Stop();
    bool IsStarted() const { return _isStarted; }

private:
    moxwork::core::MoxNodeList<InfoPopupNode>* _popups = nullptr;
    bool _isStarted = false;
};

}  // namespace quarrow
