#pragma once
// MoxPoolLoaderSystem: creates the pools of a list of presets a few items per frame, so the frames stay
// short while the loading screen shows. It joins the engine's root while it loads and leaves when done.

#include <functional>
#include <string>
#include <vector>

#include "framework/core/system_interfaces.h"
#include "framework/pools/mox_pool_preset.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"

namespace moxwork::pools {

// The stepping shared by the system and the component: which item comes next and how far loading got.
class MoxPoolLoading {
public:
    std::vector<platform::Ref<MoxPoolPreset>> pools;
    int countPerStep = 5;

    // Counts the items of every preset; false (and nothing to do) when there are none.
    bool Begin();
    // Adds up to countPerStep pools; returns the progress 0..1.
    float Step();
    bool Done() const { return _current >= _count; }
    int Current() const { return _current; }
    int Count() const { return _count; }

private:
    const MoxPoolPreset::Item* NextItem();
    int _currentPoolIndex = 0;
    int _currentItemIndex = 0;
    int _current = 0;
    int _count = 0;
};

class MoxPoolLoaderSystem : public core::ISystem, public core::IExecuteSystem {
public:
    platform::Event<MoxPoolLoaderSystem*> EventStart;
    platform::Event<MoxPoolLoaderSystem*> EventComplete;
    platform::Event<MoxPoolLoaderSystem*, float> EventProcess;

    MoxPoolLoading loading;

    MoxPoolLoaderSystem* AddPreset(const std::string& aFileName);
    MoxPoolLoaderSystem* AddPresets(const std::vector<std::string>& aFileNames);
    MoxPoolLoaderSystem* SetCountPerStep(int aCount) {
        loading.countPerStep = aCount;
        return this;
    }
    MoxPoolLoaderSystem* OnStart(std::function<void()> aCallback);
    MoxPoolLoaderSystem* OnComplete(std::function<void()> aCallback);
    MoxPoolLoaderSystem* StartLoading();

    bool IsStarted() const { return _isStarted; }
    void Execute() override;

private:
    bool _isStarted = false;
    platform::Callback<> _startCallback;
    platform::Callback<> _completeCallback;
};

}  // namespace moxwork::pools
