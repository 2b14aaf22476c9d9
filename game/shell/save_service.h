#pragma once
// SaveService: the world save, one compact JSON document under "quick_save": a header with the global
// counters, then one member per savable object of the level, named after the object.
//
// Two guards keep a good save from being lost: nothing is written unless a level is loaded and its
// stored state has been applied (MarkWorldReady), and a stored text that does not parse is kept aside
// under "quick_save_corrupt" before anything in the level is touched.

#include <functional>
#include <string>

#include "framework/core/mox_node_list.h"
#include "framework/core/system_interfaces.h"
#include "game/shell/savable.h"

namespace quarrow {

class SaveService : public moxwork::core::ISystem {
public:
    static constexpr const char* kKey = "quick_save";
    static constexpr const char* kCorruptKey = "quick_save_corrupt";

    // What the prisoner subsystem contributes: the counters of the header and the steps that clear and
    // respawn prisoners. Each is optional; a missing counter reads and writes 0.
    struct PrisonerHooks {
        std::function<int()> prisonersCount;
        std::function<int()> bedsCount;
        std::function<void(int)> setBedsCount;
        std::function<int()> tableCount;
        std::function<void(int)> setTableCount;
        std::function<int()> releaseCount;
        std::function<void(int)> setReleaseCount;
        std::function<void()> clearPrisoners;
        std::function<void()> clearCells;
        std::function<void(int)> spawnPrisoners;
    };
    static PrisonerHooks& Hooks();

    void AddedToEngine() override;
    void RemovedFromEngine() override;

    // Writes the save; refused (false) while no level is ready, so a start-up or shutdown pause never
    // overwrites the stored state of the last level with an empty world.
    bool WriteSave();
    // Applies the stored save to the loaded level. False when there is nothing usable (nothing stored,
    // or a text that does not parse, which is then kept aside); the level then stays as authored.
    bool ReadSave();
    void ClearPrisoners();
    void ClearCells();

    // The level's entities are registered and its stored state applied: saving may go on.
    void MarkWorldReady(bool aReady) { _worldReady = aReady; }
    bool IsWorldReady() const { return _worldReady; }

    // The document WriteSave stores (for tools and the state dump).
    std::string ComposeSave() const;

private:
    moxwork::core::MoxNodeList<SavableNode>* _savableNodes = nullptr;
    bool _worldReady = false;
};

}  // namespace quarrow
