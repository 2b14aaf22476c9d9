#pragma once
// WalkList<E>: the storage behind every list the framework walks while the walk itself may change it:
// node lists, the pass lists of scenarios, the entity registry and the families, delayed calls and task
// managers. It implements the one iteration rule written down in mox_node_list.h.
//
// Removal never shifts anything: the element's slot becomes a hole, which walks skip. The list closes its
// holes (keeping the order) when no walk is running: when the outermost walk ends, when a dense index is
// read, and whenever holes outnumber the live elements, so that removing n elements one by one costs O(n)
// in all. Appending is always immediate (a walk takes its bounds when it starts, so it never reaches what
// was appended after); an ordered insertion during a walk is held back and made when the walk ends.
//
// E is a pointer-like value: a default-constructed E is a hole. Traits may tell each element the slot it
// now sits in (so that the owner removes it in O(1)) and may order insertions.

#include <cassert>
#include <utility>
#include <vector>

namespace moxwork::core {

template <class E>
struct WalkListTraits {
    static bool IsHole(const E& aElement) { return !aElement; }
    // The element moved from slot aFrom to slot aTo (-1: outside the list).
    static void Placed(const E&, int /*aFrom*/, int /*aTo*/) {}
};

template <class E, class Traits = WalkListTraits<E>>
class WalkList {
public:
    WalkList() = default;
    WalkList(const WalkList&) = delete;
    WalkList& operator=(const WalkList&) = delete;

    void Reserve(size_t aCount) { _slots.reserve(aCount); }

    // Live elements (holes and held-back insertions not counted).
    int Live() const { return _live; }
    bool Empty() const { return _live == 0; }
    bool IsWalking() const { return _walking > 0; }
    // Slots including holes: the bounds walks use.
    int SlotCount() const { return static_cast<int>(_slots.size()); }
    const E& Slot(int aSlot) const { return _slots[static_cast<size_t>(aSlot)]; }

    // Appends; returns the slot. Outside walks a full list closes its holes rather than growing when a
    // quarter of it or more is holes, so that churn reaches a steady size and allocates nothing more.
    int Append(E aElement) {
        if (_walking == 0 && _holes > 0 && _slots.size() == _slots.capacity() &&
            static_cast<size_t>(_holes) * 4 >= _slots.size()) {
            Compact();
        }
        const int slot = static_cast<int>(_slots.size());
        Traits::Placed(aElement, -1, slot);
        _slots.push_back(std::move(aElement));
        ++_live;
        return slot;
    }

    // Inserts after the last live element that aBefore(aElement, element) does not put after it (so equal
    // elements keep their order of insertion). During a walk the insertion waits for the walk's end.
    template <class Before>
    void InsertOrdered(E aElement, Before aBefore) {
        if (_walking > 0) {
            _heldBack.push_back(std::move(aElement));
            return;
        }
        Compact();
        size_t at = _slots.size();
        while (at > 0 && aBefore(aElement, _slots[at - 1]))
            --at;
        _slots.insert(_slots.begin() + static_cast<std::ptrdiff_t>(at), std::move(aElement));
        ++_live;
        Traits::Placed(_slots[at], -1, static_cast<int>(at));
        for (size_t i = at + 1; i < _slots.size(); ++i)
            Traits::Placed(_slots[i], static_cast<int>(i) - 1, static_cast<int>(i));
    }

    // Makes that slot a hole; returns the element that was there.
    E RemoveAt(int aSlot) {
        E& slot = _slots[static_cast<size_t>(aSlot)];
        E gone = std::move(slot);
        slot = E{};
        Traits::Placed(gone, aSlot, -1);
        --_live;
        ++_holes;
        if (_walking == 0 && _holes > _live + kSlack) Compact();
        return gone;
    }

    // Removes every element (held-back insertions included) for which aMatch holds; returns how many.
    template <class Match>
    int RemoveIf(Match aMatch) {
        int removed = 0;
        for (size_t i = 0; i < _heldBack.size();) {
            if (aMatch(_heldBack[i])) {
                _heldBack.erase(_heldBack.begin() + static_cast<std::ptrdiff_t>(i));
                ++removed;
            } else {
                ++i;
            }
        }
        for (int i = 0; i < static_cast<int>(_slots.size()); ++i) {
            if (!Traits::IsHole(_slots[static_cast<size_t>(i)]) && aMatch(_slots[static_cast<size_t>(i)])) {
                RemoveAt(i);
                ++removed;
                // RemoveAt may have closed the holes (never during a walk): start over from the same place.
                if (_holes == 0) i = -1;
            }
        }
        return removed;
    }

    // The first live element for which aMatch holds, or null.
    template <class Match>
    const E* Find(Match aMatch) const {
        for (const E& e : _slots) {
            if (!Traits::IsHole(e) && aMatch(e)) return &e;
        }
        return nullptr;
    }

    // The aIndex-th live element, 0 to Live() - 1. Outside walks this closes the holes first, so reading
    // the list by index costs O(1) once it is dense; during a walk it counts past the holes.
    const E& LiveAt(int aIndex) const {
        if (_holes > 0) {
            if (_walking == 0) {
                const_cast<WalkList*>(this)->Compact();
            } else {
                for (const E& e : _slots) {
                    if (!Traits::IsHole(e) && aIndex-- == 0) return e;
                }
                assert(false && "index past the live elements");
            }
        }
        return _slots[static_cast<size_t>(aIndex)];
    }

    // The live elements in order (holes closed first; not during a walk).
    const std::vector<E>& Dense() const {
        if (_holes > 0 && _walking == 0) const_cast<WalkList*>(this)->Compact();
        return _slots;
    }

    // Drops every element (and held-back insertion); during a walk every slot becomes a hole.
    void Clear() {
        _heldBack.clear();
        if (_walking > 0) {
            for (int i = 0; i < static_cast<int>(_slots.size()); ++i) {
                if (!Traits::IsHole(_slots[static_cast<size_t>(i)])) RemoveAt(i);
            }
            return;
        }
        for (size_t i = 0; i < _slots.size(); ++i) {
            if (!Traits::IsHole(_slots[i])) Traits::Placed(_slots[i], static_cast<int>(i), -1);
        }
        _slots.clear();
        _live = 0;
        _holes = 0;
    }

    // A walk in progress: while one lasts nothing shifts. Walks nest.
    void BeginWalk() { ++_walking; }
    // Ends a walk; when it was the outermost, makes the held-back insertions and closes the holes.
    // Returns whether it was the outermost.
    template <class Before>
    bool EndWalk(Before aBefore) {
        if (--_walking > 0) return false;
        if (!_heldBack.empty()) {
            std::vector<E> held;
            held.swap(_heldBack);
            for (E& e : held)
                InsertOrdered(std::move(e), aBefore);
            held.clear();
            // Keep the buffer for the next time.
            if (_heldBack.empty()) _heldBack.swap(held);
        }
        if (_holes > 0) Compact();
        return true;
    }
    bool EndWalk() {
        return EndWalk([](const E&, const E&) { return false; });
    }

    // Calls aVisit(element) for every element present when the walk starts and not removed before its
    // turn, from the last slot to the first (Backward) or from the first to the last (Forward).
    template <class Visit, class Before>
    void WalkBackward(Visit&& aVisit, Before aBefore) {
        Guard<Before> guard(*this, aBefore);
        for (int i = static_cast<int>(_slots.size()) - 1; i >= 0; --i) {
            // A copy: the visit may append and so move the slots.
            E e = _slots[static_cast<size_t>(i)];
            if (!Traits::IsHole(e)) aVisit(e);
        }
    }
    template <class Visit>
    void WalkBackward(Visit&& aVisit) {
        WalkBackward(std::forward<Visit>(aVisit), [](const E&, const E&) { return false; });
    }
    template <class Visit>
    void WalkForward(Visit&& aVisit) {
        Guard<bool (*)(const E&, const E&)> guard(*this, [](const E&, const E&) { return false; });
        const int count = static_cast<int>(_slots.size());
        for (int i = 0; i < count; ++i) {
            E e = _slots[static_cast<size_t>(i)];
            if (!Traits::IsHole(e)) aVisit(e);
        }
    }

private:
    // Holes tolerated outside walks before they are closed, beyond one per live element.
    static constexpr int kSlack = 16;

    template <class Before>
    struct Guard {
        Guard(WalkList& aList, Before aBefore) : list(aList), before(aBefore) { list.BeginWalk(); }
        ~Guard() { list.EndWalk(before); }
        WalkList& list;
        Before before;
    };

    void Compact() {
        if (_holes == 0) return;
        size_t w = 0;
        for (size_t r = 0; r < _slots.size(); ++r) {
            if (Traits::IsHole(_slots[r])) continue;
            if (w != r) {
                _slots[w] = std::move(_slots[r]);
                Traits::Placed(_slots[w], static_cast<int>(r), static_cast<int>(w));
            }
            ++w;
        }
        _slots.resize(w);
        _holes = 0;
    }

    std::vector<E> _slots;
    std::vector<E> _heldBack;
    int _live = 0;
    int _holes = 0;
    int _walking = 0;
};

}  // namespace moxwork::core
