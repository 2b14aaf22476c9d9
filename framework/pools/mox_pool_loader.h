/*
 * Declares a scene component that loads pool presets over several frames. StartLoading, called
 * directly or from Start when loadOnStart is set, launches the Load routine, which reports through
 * the events and the matching callbacks.
 */
#pragma once
// MoxPoolLoader: the pool loader as a scene component, stepping in a routine instead of a system.

#include <functional>
#include <vector>

#include "framework/pools/mox_pool_loader_system.h"
#include "platform/core/fields.h"
#include "platform/core/game_object.h"
#include "platform/runtime/routine.h"

namespace moxwork::pools {

class MoxPoolLoader : public platform::Component {
    QUARROW_TYPE(MoxPoolLoader, platform::Component)
public:
    platform::Event<MoxPoolLoader*> EventStart;
    platform::Event<MoxPoolLoader*> EventComplete;
    platform::Event<MoxPoolLoader*, float> EventProcess;

    std::vector<platform::Ref<MoxPoolPreset>> pools;
    // Pools made per frame, not instances; a value below 1 works as 1.
    int countPerStep = 5;
    bool loadOnStart = false;

    static void DeclareFields(platform::Fields<MoxPoolLoader>& f) {
        f.Add("pools", &MoxPoolLoader::pools);
        f.Add("countPerStep", &MoxPoolLoader::countPerStep);
        f.Add("loadOnStart", &MoxPoolLoader::loadOnStart);
    }

    MoxPoolLoader* OnStart(std::function<void()> aCallback);
    MoxPoolLoader* OnComplete(std::function<void()> aCallback);
    void StartLoading();
    bool IsStarted() const { return _isStarted; }

    void Start() override;

private:
    platform::Routine Load();
    MoxPoolLoading _loading;
    // True from StartLoading until the complete handlers have returned; a further StartLoading in
    // that time only warns.
    bool _isStarted = false;
    platform::Callback<> _startCallback;
    platform::Callback<> _completeCallback;
};

}  // namespace moxwork::pools
