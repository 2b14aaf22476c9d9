#pragma once
// MoxNodeList<T>: the live list of nodes of one node type, shared by every system that asks for it.
//
// Walk it by index from the last node to the first; removals during the walk (the current node
// included) then never disturb it. Listeners of EventNodeAdded run before the node is in the list.

#include <algorithm>
#include <utility>
#include <vector>

#include "framework/core/mox_priority_pair.h"
#include "platform/core/event.h"

namespace moxwork::core {

template <class T>
class MoxNodeList {
public:
    platform::Event<T*> EventNodeAdded;
    platform::Event<T*> EventNodeRemoved;

    MoxNodeList() { _nodes.reserve(64); }
    MoxNodeList(const MoxNodeList&) = delete;
    MoxNodeList& operator=(const MoxNodeList&) = delete;

    T* operator[](int aIndex) const { return _nodes[static_cast<size_t>(aIndex)]; }
    int Count() const { return static_cast<int>(_nodes.size()); }
    bool IsLocked() const { return _lockCount > 0; }

    // Only families call Add and Remove.
    void Add(T* aNode) {
        if (_lockCount > 0) {
            _pending.push_back({aNode, PendingChange::Add});
            return;
        }
        EventNodeAdded.Raise(aNode);
        _nodes.push_back(aNode);
    }

    void Remove(T* aNode) {
        if (_lockCount > 0) {
            _pending.push_back({aNode, PendingChange::Remove});
            return;
        }
        EventNodeRemoved.Raise(aNode);
        auto it = std::find(_nodes.begin(), _nodes.end(), aNode);
        if (it != _nodes.end()) _nodes.erase(it);
    }

    void Lock() { ++_lockCount; }
    void Unlock() {
        --_lockCount;
        if (_lockCount <= 0) {
            ApplyPending();
            _lockCount = 0;
        }
    }

    // Applies the changes queued while locked, in request order, each raising its event.
    void ApplyPending() {
        const size_t count = _pending.size();
        for (size_t i = 0; i < count && i < _pending.size(); ++i) {
            auto [node, change] = _pending[i];
            if (change == PendingChange::Remove) {
                Remove(node);
            } else {
                Add(node);
            }
        }
        _pending.clear();
    }

    // Plain iteration for tools and tests (game systems walk by index, backwards).
    auto begin() const { return _nodes.begin(); }
    auto end() const { return _nodes.end(); }

private:
    std::vector<T*> _nodes;
    std::vector<std::pair<T*, PendingChange>> _pending;
    int _lockCount = 0;
};

}  // namespace moxwork::core
