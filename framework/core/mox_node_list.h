#pragma once
// MoxNodeList<T>: the live list of nodes of one node type, shared by every system that asks for it.
//
// Walk it with Walk() (last node to first, the systems' order), or first to last with WalkInOrder() or
// by iterating the list itself:
//
//   for (DropperNode* node : _nodes->Walk()) { ... }
//   for (DropperNode* node : *_nodes) { ... }
//
// THE ITERATION RULE. Every walk in the framework and the runtime follows this one rule: scenario passes,
// node-list walks, the entity registry and the families, delayed calls, task managers, event raises and
// the runtime's per-frame hook lists.
//
//   A walk visits the elements present when it starts, in the list's order, each at most once.
//   - An element removed during the walk (the current one, one already visited, or one still to come) is
//     never visited after its removal: it leaves a hole that the walk skips.
//   - An element added during the walk is not visited by it; the next walk visits it in its place.
//   - Nothing else moves: the elements still to come are visited in order, none twice and none skipped.
//   The holes are closed, keeping the order, once no walk is running.
//
// So a system may remove any entity (its own, one it already saw, one still to come) and create new ones
// while it walks, without any lock. A node removed during a walk is not handed to another entity before
// the walk ends, so its pointer stays the removed entity's until then; after its removal event nobody
// should keep it.
//
// Count() and operator[] read the live nodes densely (index 0 to Count() - 1). A loop of its own over
// the indexes, from Count() - 1 down to 0, still copes with the removal of its current node, but the list
// does not know of it, so other changes can shift it: walk with Walk(), which keeps the rule above.
//
// Lock() and Unlock() remain for callers that want changes to wait: while locked, Add and Remove are
// queued and applied on the last Unlock in request order, each raising its event then. Listeners of
// EventNodeAdded run before the node is in the list.

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

#include "framework/core/mox_node.h"
#include "framework/core/mox_node_pool.h"
#include "framework/core/mox_priority_pair.h"
#include "framework/core/mox_walk_list.h"
#include "platform/core/event.h"

namespace moxwork::core {

template <class T>
class MoxFamily;

template <class T>
class MoxNodeList {
    struct NodeTraits {
        static bool IsHole(T* aNode) { return aNode == nullptr; }
        static void Placed(T* aNode, int, int aSlot) { aNode->_listSlot = aSlot; }
    };
    using Slots = WalkList<T*, NodeTraits>;

public:
    platform::Event<T*> EventNodeAdded;
    platform::Event<T*> EventNodeRemoved;

    MoxNodeList() { _nodes.Reserve(64); }
    MoxNodeList(const MoxNodeList&) = delete;
    MoxNodeList& operator=(const MoxNodeList&) = delete;

    // The aIndex-th live node, in list order.
    T* operator[](int aIndex) const { return _nodes.LiveAt(aIndex); }
    int Count() const { return _nodes.Live(); }
    bool IsLocked() const { return _lockCount > 0; }
    bool IsWalking() const { return _nodes.IsWalking(); }

    // Only families call Add and Remove.
    void Add(T* aNode) {
        if (_lockCount > 0) {
            _pending.push_back({aNode, PendingChange::Add});
            return;
        }
        EventNodeAdded.Raise(aNode);
        _nodes.Append(aNode);
    }

    void Remove(T* aNode) {
        if (_lockCount > 0) {
            _pending.push_back({aNode, PendingChange::Remove});
            return;
        }
        EventNodeRemoved.Raise(aNode);
        const int slot = aNode->_listSlot;
        if (slot < 0 || slot >= _nodes.SlotCount() || _nodes.Slot(slot) != aNode) return;
        _nodes.RemoveAt(slot);
        if (!_pool) return;
        // A node removed during a walk keeps standing for its entity until the walk ends.
        if (_nodes.IsWalking()) {
            _released.push_back(aNode);
        } else {
            _pool->Add(aNode);
        }
    }

    void Lock() { ++_lockCount; }
    void Unlock() {
        --_lockCount;
        if (_lockCount <= 0) {
            _lockCount = 0;
            ApplyPending();
        }
    }

    // Applies the changes queued while locked, in request order, each raising its event. Changes queued
    // by listeners meanwhile (after locking again) wait for the next Unlock.
    void ApplyPending() {
        std::vector<std::pair<T*, PendingChange>> batch;
        batch.swap(_applying);
        batch.swap(_pending);
        for (auto [node, change] : batch) {
            if (change == PendingChange::Remove) {
                Remove(node);
            } else {
                Add(node);
            }
        }
        batch.clear();
        // Keep both buffers for the next time.
        if (_applying.empty()) _applying.swap(batch);
    }

    // An iterator that walks the list: while one that began a walk exists (the loop's own copy, in a
    // range-for), the list knows it is being walked, so the rule above holds for every change.
    class Iterator {
    public:
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using iterator_category = std::forward_iterator_tag;

        Iterator() = default;
        Iterator(const Iterator& aOther)
            : _list(aOther._list), _at(aOther._at), _bound(aOther._bound), _step(aOther._step) {
            if (_list) _list->BeginWalk();
        }
        Iterator& operator=(const Iterator& aOther) {
            if (this == &aOther) return *this;
            if (aOther._list) aOther._list->BeginWalk();
            if (_list) _list->EndWalk();
            _list = aOther._list;
            _at = aOther._at;
            _bound = aOther._bound;
            _step = aOther._step;
            return *this;
        }
        ~Iterator() {
            if (_list) _list->EndWalk();
        }

        T* operator*() const { return _list->_nodes.Slot(_at); }
        Iterator& operator++() {
            _at += _step;
            SkipHoles();
            return *this;
        }
        bool operator==(const Iterator& aOther) const { return _at == aOther._at; }
        bool operator!=(const Iterator& aOther) const { return _at != aOther._at; }

    private:
        friend class MoxNodeList;
        static constexpr int kDone = std::numeric_limits<int>::max();
        // A walk from aFirst towards aBound (exclusive), aStep +1 or -1; nodes appended later are beyond it.
        Iterator(const MoxNodeList* aList, int aFirst, int aBound, int aStep)
            : _list(aList), _at(aFirst), _bound(aBound), _step(aStep) {
            _list->BeginWalk();
            SkipHoles();
        }
        void SkipHoles() {
            while (_at != _bound && _list->_nodes.Slot(_at) == nullptr)
                _at += _step;
            if (_at == _bound) _at = kDone;
        }
        const MoxNodeList* _list = nullptr;
        int _at = kDone, _bound = kDone, _step = 1;
    };

    // First node to last, as a walk (for (N* node : *list)).
    Iterator begin() const { return Iterator(this, 0, _nodes.SlotCount(), 1); }
    Iterator end() const { return Iterator(); }

    // A walk in either direction, for a range-for.
    class Range {
    public:
        Iterator begin() const {
            const int slots = _list->_nodes.SlotCount();
            return _backward ? Iterator(_list, slots - 1, -1, -1) : Iterator(_list, 0, slots, 1);
        }
        Iterator end() const { return Iterator(); }

    private:
        friend class MoxNodeList;
        Range(const MoxNodeList* aList, bool aBackward) : _list(aList), _backward(aBackward) {}
        const MoxNodeList* _list;
        bool _backward;
    };

    // Last node to first: the order systems walk in.
    Range Walk() const { return Range(this, true); }
    // First node to last (the same as iterating the list itself).
    Range WalkInOrder() const { return Range(this, false); }

private:
    template <class>
    friend class MoxFamily;

    // Walking does not change what the list holds, so const lists can be walked too.
    void BeginWalk() const { const_cast<Slots&>(_nodes).BeginWalk(); }
    void EndWalk() const {
        auto* self = const_cast<MoxNodeList*>(this);
        if (!self->_nodes.EndWalk()) return;
        for (T* node : self->_released)
            self->_pool->Add(node);
        self->_released.clear();
    }

    // The pool removed nodes go back to (set by the family that owns both).
    MoxNodePool<T>* _pool = nullptr;
    Slots _nodes;
    // Nodes removed during the current walk, given back to the pool when it ends.
    std::vector<T*> _released;
    std::vector<std::pair<T*, PendingChange>> _pending;
    std::vector<std::pair<T*, PendingChange>> _applying;
    int _lockCount = 0;
};

}  // namespace moxwork::core
