#pragma once
// RenderRegistry: the render components that are enabled and active, kept by the components themselves
// (OnEnable adds, OnDisable removes), so the renderer walks short lists instead of the scene. It needs
// no GL and works the same in headless runs.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class Camera;
class MeshRenderer;
class ParticleSystem;
class BlobShadow;

template <class T>
class RenderList {
public:
    RenderList() { _items.reserve(1024); }
    const std::vector<T*>& items() const { return _items; }
    int size() const { return static_cast<int>(_items.size()); }

    // aSlot is the component's own record of where it sits (-1: not listed).
    void Add(T* aItem, int& aSlot) {
        if (aSlot >= 0) return;
        aSlot = static_cast<int>(_items.size());
        _items.push_back(aItem);
    }
    // Swap-remove: the last item moves into the hole and learns its new slot through aSlotOf.
    template <class SlotOf>
    void Remove(int& aSlot, SlotOf&& aSlotOf) {
        if (aSlot < 0) return;
        const size_t i = static_cast<size_t>(aSlot);
        if (i + 1 != _items.size()) {
            _items[i] = _items.back();
            aSlotOf(*_items[i]) = aSlot;
        }
        _items.pop_back();
        aSlot = -1;
    }

private:
    std::vector<T*> _items;
};

class RenderRegistry {
public:
    static RenderRegistry& Current();

    RenderList<Camera> cameras;
    RenderList<MeshRenderer> meshRenderers;
    RenderList<ParticleSystem> particleSystems;
    RenderList<BlobShadow> blobShadows;

    // A process-wide creation counter: draw order ties break on it, so the same scene built the same way
    // draws the same way.
    static uint64_t NextSerial();
};

}  // namespace platform
