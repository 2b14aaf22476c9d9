/*
 * Keeps inactive copies of templates in named stacks and hands them out again instead of making
 * new ones. Adding a preset item creates a container object, fills it with copies and records it
 * in a process-wide registry; a later Get by name finds that container, pops or grows an instance
 * and switches it on. An instance remembers its container, so returning it needs no name lookup. A
 * container must be set up before it is populated, because the copies come from the template
 * stored by Setup.
 */
#include "framework/pools/mox_pool.h"

#include "framework/utils/a.h"
#include "framework/utils/format.h"
#include "platform/assets/instantiate.h"
#include "platform/core/world.h"

namespace moxwork::pools {

using utils::A;

namespace {
// Entries can read null once their container is gone, so lookups test each one; the entry itself
// stays until Clear.
struct Registry {
    platform::Ref<platform::Transform> parent;
    std::vector<platform::Ref<MoxPoolContainer>> pools;
};
// Created on first use and never deleted, so it stays reachable whatever the order in which other
// statics are built or torn down.
Registry& R() {
    static Registry* registry = new Registry();
    return *registry;
}
}  // namespace

// --- MoxPoolable ----------------------------------------------------------------------------------------

void MoxPoolable::SetPool(MoxPoolContainer* aPool) {
    _pool = aPool;
}

// Without a pool reference the object is left as it is and only a warning is given.
MoxPoolable* MoxPoolable::ReturnToPool() {
    if (MoxPoolContainer* pool = _pool.Get()) {
        pool->Add(this);
    } else {
        A::Editor::Warning("Object `" + (gameObject() ? gameObject()->name() : std::string()) +
                               "` is not polled and trying to returning to the pool.",
                           "MoxPoolable", this);
    }
    return this;
}

MoxPoolable* MoxPoolable::OnExtracted(std::function<void()> aCallback) {
    _extractedCallback.Set(std::move(aCallback));
    return this;
}

MoxPoolable* MoxPoolable::OnReturned(std::function<void()> aCallback) {
    _returnedCallback.Set(std::move(aCallback));
    return this;
}

// The flag clears before the listeners run, so they already see IsInPool() as false. Activation
// comes last, which lets them reset an instance popped from the stack while it is still inactive.
void MoxPoolable::ExtractedFromPool() {
    _isInPool = false;
    _extractedCallback.Invoke();
    EventExtractedFromPool.Raise();
    gameObject()->SetActive(true);
}

// The flag is set first, so a listener that calls ReturnToPool again is stopped by the check in
// Add instead of recursing.
void MoxPoolable::ReturnedToPool() {
    _isInPool = true;
    _returnedCallback.Invoke();
    EventPlacedToPool.Raise();
    gameObject()->SetActive(false);
}

void MoxPoolable::OnDestroy() {
    _pool = nullptr;
}

// --- MoxPoolContainer -------------------------------------------------------------------------------------

void MoxPoolContainer::Setup(const std::string& aName, const platform::Template& aTemplate, bool aIsGrow,
                             bool aIsLimitCapacity, int aMaxCapacity) {
    name = aName;
    _sampleTemplate = aTemplate;
    _currentIndex = -1;
    _isGrow = aIsGrow;
    _isLimitCapactiy = aIsLimitCapacity;
    _maxCapacity = aMaxCapacity;
}

// Neither pushes the copy nor checks the growth limits: MoxPool::Add pushes the result, while Get
// tests the limits beforehand and hands the copy straight out.
MoxPoolable* MoxPoolContainer::Populate() {
    ++GrowCount;
    platform::GameObject* copy = platform::Instantiate(_sampleTemplate, transform(), _sampleTemplate.name());
    if (!copy) return nullptr;
    copy->SetName(_sampleTemplate.name());
    auto* poolable = copy->GetComponent<MoxPoolable>();
    if (!poolable) {
        A::Editor::Warning("The template `" + _sampleTemplate.name() + "` has no MoxPoolable component.",
                           "MoxPool", copy);
        // The copy can never be pooled: it must not stay behind, active, under the container.
        copy->SetActive(false);
        platform::Destroy(copy);
        return nullptr;
    }
    // ReturnToPool relies on this link to find its way back here.
    poolable->SetPool(this);
    return poolable;
}

void MoxPoolContainer::Add(MoxPoolable* aPoolable) {
    if (!aPoolable) {
        A::Editor::Warning("Can't add object into pool because it is null!", "MoxPool", this);
        return;
    }
    if (aPoolable->IsInPool()) {
        A::Editor::Warning("Object `" + aPoolable->gameObject()->name() +
                               "` is already in its pool; the second return is ignored.",
                           "MoxPool", aPoolable);
        return;
    }
    // Runs before the index moves, so a listener that takes from this pool cannot be given the
    // instance still being returned.
    aPoolable->ReturnedToPool();
    ++_currentIndex;
    // The vector keeps its length when instances are taken, and freed slots are reused. With three
    // stored the index is 2; one Get empties slot 2 and leaves index 1, and the next Add writes
    // slot 2 again. Only a push beyond the old high mark appends.
    if (_currentIndex < static_cast<int>(_objects.size())) {
        _objects[static_cast<size_t>(_currentIndex)] = aPoolable;
    } else {
        _objects.emplace_back(aPoolable);
    }
}

MoxPoolable* MoxPoolContainer::Get() {
    MoxPoolable* instance = nullptr;
    if (_currentIndex < 0) {
        // Nothing here lowers GrowCount, so the limit covers the pool's whole life: with
        // _maxCapacity 3 and three made, an empty pool gives null even if one of them has been
        // destroyed.
        if (!_isGrow || (_isLimitCapactiy && GrowCount >= _maxCapacity)) return nullptr;
        instance = Populate();
        if (!instance) return nullptr;
    } else {
        // Instances destroyed while pooled read null: skip them rather than hand out nothing.
        while (_currentIndex >= 0 && !instance) {
            instance = _objects[static_cast<size_t>(_currentIndex)].Get();
            _objects[static_cast<size_t>(_currentIndex)] = nullptr;
            --_currentIndex;
        }
        // The index is now -1, so this second call takes the growth branch and recurses no
        // further.
        if (!instance) return Get();
    }
    instance->ExtractedFromPool();
    return instance;
}

// Can be null while AvailableCount() is above zero, when the top instance was destroyed in the
// pool.
MoxPoolable* MoxPoolContainer::Peek() const {
    return _currentIndex >= 0 ? _objects[static_cast<size_t>(_currentIndex)].Get() : nullptr;
}

// --- MoxPool
// --------------------------------------------------------------------------------------------------

void MoxPool::SetParent(platform::Transform* aParent) {
    R().parent = aParent;
}

platform::Transform* MoxPool::Parent() {
    return R().parent.Get();
}

MoxPoolContainer* MoxPool::Add(const MoxPoolPreset::Item& aItem) {
    const std::string& name = aItem.template_.name();
    platform::GameObject* holder = platform::World::Current().CreateObject(name, R().parent.Get());
    auto* container = holder->AddComponent<MoxPoolContainer>();
    container->Setup(name, aItem.template_, aItem.isGrow, aItem.isLimitCapacity, aItem.maxCapacity);
    // The initial fill does not consult maxCapacity: initialSize 5 with maxCapacity 3 still makes
    // five, and the pool then refuses to grow.
    for (int i = 0; i < aItem.initialSize; ++i)
        container->Add(container->Populate());
    R().pools.emplace_back(container);
    return container;
}

// The first live match wins, so of two pools with one name only the earlier is reached.
MoxPoolContainer* MoxPool::GetContainer(std::string_view aName) {
    for (const auto& r : R().pools) {
        MoxPoolContainer* c = r.Get();
        if (c && c->name == aName) return c;
    }
    return nullptr;
}

platform::GameObject* MoxPool::Get(std::string_view aName) {
    MoxPoolContainer* c = GetContainer(aName);
    if (!c) {
        A::Editor::Warning("Can't find the `" + std::string(aName) + "` in the pool!", "MoxPool");
        return nullptr;
    }
    MoxPoolable* p = c->Get();
    return p ? p->gameObject() : nullptr;
}

platform::GameObject* MoxPool::Get(std::string_view aName, const platform::Vector3& aPosition) {
    platform::GameObject* go = Get(aName);
    // The move follows activation, so extraction listeners still see the old position.
    if (go) go->transform()->SetPosition(aPosition);
    return go;
}

platform::GameObject* MoxPool::Get(std::string_view aName, const platform::Vector3& aPosition,
                                   const platform::Quaternion& aRotation) {
    platform::GameObject* go = Get(aName);
    if (go) go->transform()->SetPositionAndRotation(aPosition, aRotation);
    return go;
}

// Returns a separate list, so callers can loop over it while the registry changes.
std::vector<MoxPoolContainer*> MoxPool::Containers() {
    std::vector<MoxPoolContainer*> out;
    for (const auto& r : R().pools) {
        if (MoxPoolContainer* c = r.Get()) out.push_back(c);
    }
    return out;
}

std::vector<std::string> MoxPool::GetPoolNames() {
    std::vector<std::string> names;
    for (MoxPoolContainer* c : Containers())
        names.push_back(c->name);
    return names;
}

void MoxPool::DebugInfo() {
    for (MoxPoolContainer* c : Containers()) {
        if (c->GrowCount > 0)
            A::LogForce(utils::Format("Pool `{0}` grew by {1}", c->name, c->GrowCount), "MoxPool");
    }
}

void MoxPool::Clear() {
    R().pools.clear();
    R().parent = nullptr;
}

}  // namespace moxwork::pools
