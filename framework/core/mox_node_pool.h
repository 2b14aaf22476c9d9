#pragma once
// MoxNodePool<T>: recycles node objects so that entities entering and leaving allocate no nodes once warm.

#include <memory>
#include <vector>

namespace moxwork::core {

template <class T>
class MoxNodePool {
public:
    // A free node (the most recently returned), or a new one.
    T* Get() {
        if (!_availList.empty()) {
            T* node = _availList.back();
            _availList.pop_back();
            return node;
        }
        _created.push_back(std::make_unique<T>());
        _availList.reserve(_created.capacity());
        return _created.back().get();
    }
    // Returns a node; its references are left as they are.
    void Add(T* aNode) { _availList.push_back(aNode); }
    int AvailableCount() const { return static_cast<int>(_availList.size()); }
    int CreatedCount() const { return static_cast<int>(_created.size()); }

private:
    std::vector<T*> _availList;
    // The pool owns every node it ever made, in or out.
    std::vector<std::unique_ptr<T>> _created;
};

}  // namespace moxwork::core
