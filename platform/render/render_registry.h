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
class TrailRenderer;

template <class T>
class RenderList {
public:
    // aSlot is the member in which each item records where it sits (-1: not listed).
    explicit RenderList(int T::*aSlot) : _slot(aSlot) { _items.reserve(1024); }
    const std::vector<T*>& items() const { return _items; }
    int size() const { return static_cast<int>(_items.size()); }

    void Add(T* aItem) {
        int& slot = aItem->*_slot;
        if (slot >= 0) return;
        slot = static_cast<int>(_items.size());
        _items.push_back(aItem);
    }
    // Swap-remove: the last item moves into the hole and learns its new slot.
    void Remove(T* aItem) {
        int& slot = aItem->*_slot;
        if (slot < 0) return;
        const size_t i = static_cast<size_t>(slot);
        if (i + 1 != _items.size()) {
            _items[i] = _items.back();
            _items[i]->*_slot = slot;
        }
        _items.pop_back();
        slot = -1;
    }

private:
    std::vector<T*> _items;
    int T::*_slot;
};

class RenderRegistry {
public:
    static RenderRegistry& Current();
    RenderRegistry();

    RenderList<Camera> cameras;
    RenderList<MeshRenderer> meshRenderers;
    RenderList<ParticleSystem> particleSystems;
    RenderList<BlobShadow> blobShadows;
    RenderList<TrailRenderer> trailRenderers;

    // A process-wide creation counter: draw order ties break on it, so the same scene built the same way
    // draws the same way.
    static uint64_t NextSerial();
};

}  // namespace platform
