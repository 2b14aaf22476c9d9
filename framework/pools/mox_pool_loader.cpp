/*
 * Turns lists of pool presets into live pools over several frames. MoxPoolLoading holds the cursor
 * and the counts, and two drivers share it: a system stepped by the engine and a component stepped
 * by a coroutine. Both create a parent object, call Begin to rewind and count, then call Step once
 * a frame, report progress and finish when Done is true. Begin has to run before the first Step,
 * since Step measures its work against the count taken there.
 */
#include "framework/pools/mox_pool_loader.h"

#include "framework/core/mox_engine.h"
#include "framework/pools/mox_pool.h"
#include "framework/utils/a.h"
#include "platform/assets/resources.h"
#include "platform/core/world.h"

namespace moxwork::pools {

using utils::A;

// --- MoxPoolLoading ---------------------------------------------------------------------------------------

bool MoxPoolLoading::Begin() {
    _current = 0;
    _count = 0;
    _currentPoolIndex = 0;
    _currentItemIndex = 0;
    for (const auto& p : pools) {
        if (const MoxPoolPreset* preset = p.Get()) _count += static_cast<int>(preset->items.size());
    }
    return _count > 0;
}

// Only finds the item and does not consume it: Step advances _currentItemIndex after using it, so
// calling this twice in a row gives the same item. The pointer refers into the preset's own vector
// and holds only while that vector is unchanged.
const MoxPoolPreset::Item* MoxPoolLoading::NextItem() {
    // Moves on to the next preset that has items; presets that failed to load are skipped.
    while (_currentPoolIndex < static_cast<int>(pools.size())) {
        const MoxPoolPreset* preset = pools[static_cast<size_t>(_currentPoolIndex)].Get();
        if (preset && _currentItemIndex < static_cast<int>(preset->items.size())) {
            return &preset->items[static_cast<size_t>(_currentItemIndex)];
        }
        ++_currentPoolIndex;
        _currentItemIndex = 0;
    }
    return nullptr;
}

float MoxPoolLoading::Step() {
    int n = countPerStep < 1 ? 1 : countPerStep;
    if (n > _count - _current) n = _count - _current;
    for (int i = 0; i < n; ++i) {
        const MoxPoolPreset::Item* item = NextItem();
        if (!item) {
            _current = _count;  // the presets changed under us: nothing more to load
            break;
        }
        MoxPool::Add(*item);
        ++_currentItemIndex;
        ++_current;
    }
    // With nothing to load this gives 1 and avoids a division by zero; Done() is then true as
    // well, since 0 >= 0.
    return _count > 0 ? static_cast<float>(_current) / static_cast<float>(_count) : 1.0f;
}

namespace {
// A preset that comes back null is still put in the list by AddPreset; Begin counts nothing for it
// and NextItem passes over it.
platform::Ref<MoxPoolPreset> LoadPreset(const std::string& aFileName) {
    auto* preset = platform::Resources::Load<MoxPoolPreset>(aFileName);
    A::Assert(preset == nullptr, "Can't load `" + aFileName + "` pool asset!", "[MoxPoolLoader]");
    return preset;
}

// Each start makes a new parent. Containers take the parent current at their creation, so those
// from an earlier load stay where they were.
void MakePoolsParent() {
    platform::GameObject* pools = platform::World::Current().CreateObject("Pools");
    MoxPool::SetParent(pools->transform());
}
}  // namespace

// --- MoxPoolLoaderSystem
// ------------------------------------------------------------------------------------

MoxPoolLoaderSystem* MoxPoolLoaderSystem::AddPreset(const std::string& aFileName) {
    loading.pools.push_back(LoadPreset(aFileName));
    return this;
}

MoxPoolLoaderSystem* MoxPoolLoaderSystem::AddPresets(const std::vector<std::string>& aFileNames) {
    for (const std::string& name : aFileNames)
        AddPreset(name);
    return this;
}

MoxPoolLoaderSystem* MoxPoolLoaderSystem::OnStart(std::function<void()> aCallback) {
    _startCallback.Set(std::move(aCallback));
    return this;
}

MoxPoolLoaderSystem* MoxPoolLoaderSystem::OnComplete(std::function<void()> aCallback) {
    _completeCallback.Set(std::move(aCallback));
    return this;
}

MoxPoolLoaderSystem* MoxPoolLoaderSystem::StartLoading() {
    // Only a load in progress is refused. Execute clears the flag on completion, and a later start
    // rewinds to the first preset.
    if (_isStarted) {
        A::Editor::Warning("Already started!", "[MoxPoolLoader]");
        return this;
    }
    if (loading.pools.empty()) {
        A::Assert(true, "Nothig for loading!", "[MoxPoolLoader]");
        return this;
    }
    MakePoolsParent();
    // The result is not needed: with presets but no items, the first Execute reports progress 1
    // and completes.
    loading.Begin();
    EventStart.Raise(this);
    _startCallback.Invoke();
    _isStarted = true;
    core::MoxEngine::Add(this, 0);
    return this;
}

void MoxPoolLoaderSystem::Execute() {
    if (!_isStarted) return;
    const float progress = loading.Step();
    // Raised before the completion check, so on the last step listeners get progress 1 and then
    // the completion event in the same call.
    EventProcess.Raise(this, progress);
    if (loading.Done()) {
        _isStarted = false;
        EventComplete.Raise(this);
        _completeCallback.Invoke();
        core::MoxEngine::Remove(this);
    }
}

// --- MoxPoolLoader
// ------------------------------------------------------------------------------------------

MoxPoolLoader* MoxPoolLoader::OnStart(std::function<void()> aCallback) {
    _startCallback.Set(std::move(aCallback));
    return this;
}

MoxPoolLoader* MoxPoolLoader::OnComplete(std::function<void()> aCallback) {
    _completeCallback.Set(std::move(aCallback));
    return this;
}

void MoxPoolLoader::Start() {
    if (loadOnStart) StartLoading();
}

void MoxPoolLoader::StartLoading() {
    if (_isStarted) {
        A::Editor::Warning("Already started!", "[MoxPoolLoader]");
        return;
    }
    if (pools.empty()) {
        A::Assert(true, "Nothing for pooling!", "[MoxPoolLoader]");
        return;
    }
    MakePoolsParent();
    // The run works on copies, so changing the component's list or step size afterwards does not
    // affect a load under way.
    _loading.pools = pools;
    _loading.countPerStep = countPerStep;
    _loading.Begin();
    _isStarted = true;
    platform::StartRoutine(this, Load());
}

platform::Routine MoxPoolLoader::Load() {
    // The start event waits a frame, which gives code running after StartLoading time to
    // subscribe.
    co_await platform::NextFrame();
    EventStart.Raise(this);
    _startCallback.Invoke();
    // At least one step, so that presets without items complete at once.
    while (true) {
        const float progress = _loading.Step();
        EventProcess.Raise(this, progress);
        if (_loading.Done()) {
            EventComplete.Raise(this);
            _completeCallback.Invoke();
            break;
        }
        co_await platform::NextFrame();
    }
    // Cleared only after the completion callbacks, so a StartLoading made from inside one is
    // refused as already started.
    _isStarted = false;
}

}  // namespace moxwork::pools
