#pragma once
// Runtime: the frame hooks of components (Start, Update, FixedUpdate, LateUpdate).
//
// It listens to the world for components becoming active and enabled, and keeps one list per hook of
// those whose class overrides it (in the order they were enabled). A component first enabled during a
// frame gets its Start at the beginning of the next frame, and only then joins the update lists; a
// disabled or deactivated component gets no calls.

#include <cstdint>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/world.h"

namespace platform {

class Runtime final : public IComponentListener {
public:
    // The process-wide runtime, listening to World::Current().
    static Runtime& Current();

    // Calls Start on the components waiting for it (those enabled before this call), then lists them.
    void RunStarts();
    void RunFixedUpdates();
    void RunUpdates();
    void RunLateUpdates();

    // Forgets every listed component (the world's Reset frees them anyway).
    void Clear();

    int updateCount() const { return _update.Live(); }
    int fixedUpdateCount() const { return _fixed.Live(); }
    int lateUpdateCount() const { return _late.Live(); }
    int pendingStartCount() const;

    void ComponentEnabled(Component& aComponent) override;
    void ComponentDisabled(Component& aComponent) override;
    void ComponentFreeing(Component& aComponent) override;

private:
    Runtime();

    struct List {
        std::vector<Component*> items;
        // Entries removed during a walk and not compacted yet (null in items).
        int holes = 0;
        int walking = 0;
        int Live() const { return static_cast<int>(items.size()) - holes; }
    };
    void Join(Component& aComponent);
    void Leave(Component& aComponent);
    static void Add(List& aList, Component& aComponent, int& aSlot);
    static void Remove(List& aList, int& aSlot);
    static void Compact(List& aList, int Component::*aSlot);
    template <class F>
    void Walk(List& aList, int Component::*aSlot, F&& aCall);

    List _update, _fixed, _late;
    std::vector<Ref<Component>> _startQueue;
    std::vector<Ref<Component>> _startBatch;
};

}  // namespace platform
