#pragma once
// MoxPoolContainer: one pool, a stack of inactive instances of one template under its own object.

#include <string>
#include <vector>

#include "platform/assets/template.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace moxwork::pools {

class MoxPoolable;

class MoxPoolContainer : public platform::Component {
    QUARROW_TYPE(MoxPoolContainer, platform::Component)
public:
    std::string name;
    // Instances this container has created, initial ones included.
    int GrowCount = 0;

    void Setup(const std::string& aName, const platform::Template& aTemplate, bool aIsGrow,
               bool aIsLimitCapacity, int aMaxCapacity);
    // Makes one more instance (inactive once pushed); null when the template has no MoxPoolable.
    MoxPoolable* Populate();
    // Pushes an instance back (deactivating it).
    void Add(MoxPoolable* aPoolable);
    // Pops the latest instance (activating it), growing if allowed; null when empty and not allowed.
    MoxPoolable* Get();
    int AvailableCount() const { return _currentIndex + 1; }
    // The growth rules the pool was made with.
    bool IsGrow() const { return _isGrow; }
    bool IsLimitCapacity() const { return _isLimitCapactiy; }
    int MaxCapacity() const { return _maxCapacity; }
    // Whether Get would give an instance now: one is waiting, or the pool may still grow.
    bool CanGive() const {
        return AvailableCount() > 0 || (_isGrow && (!_isLimitCapactiy || GrowCount < _maxCapacity));
    }
    // The instance on top, without taking it.
    MoxPoolable* Peek() const;

private:
    std::vector<platform::Ref<MoxPoolable>> _objects;
    platform::Template _sampleTemplate;
    int _currentIndex = -1;
    bool _isGrow = false;
    bool _isLimitCapactiy = false;
    int _maxCapacity = 0;
};

}  // namespace moxwork::pools
