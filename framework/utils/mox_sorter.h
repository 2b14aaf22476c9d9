/*
 * Pairs each object with a float and keeps the pairs in insertion order until Sort is called. Add
 * and SetIndex do not reorder anything, so Sort has to follow them before positions reflect the
 * indexes. Sorting and removing change positions, so an index held from before may then name
 * another object.
 */
#pragma once
// MoxSorter<T>: objects with a float sort index, sorted on demand.

#include <algorithm>
#include <vector>

namespace moxwork::utils {

enum class MoxSorterOrder : int { ASC = -1, DESC = 1 };

template <class T>
class MoxSorter {
public:
    struct Entry {
        T object;
        float sortIndex;
    };

    std::vector<Entry> list;

    void Add(const T& aObject, float aSortIndex) { list.push_back({aObject, aSortIndex}); }
    // A linear search with T's own ==, as in Remove.
    bool Contains(const T& aObject) const {
        return std::any_of(list.begin(), list.end(), [&](const Entry& e) { return e.object == aObject; });
    }
    // Removes the first entry holding that object.
    bool Remove(const T& aObject) {
        auto it = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.object == aObject; });
        if (it == list.end()) return false;
        // The entries behind it move down one place and keep their order; further entries with an
        // equal object stay.
        list.erase(it);
        return true;
    }
    void RemoveAt(int aIndex) {
        // An index out of range is ignored here, while operator[], GetAt and SetIndex need one in
        // 0..Count() - 1.
        if (aIndex >= 0 && aIndex < Count()) list.erase(list.begin() + aIndex);
    }
    const T& operator[](int aIndex) const { return list[static_cast<size_t>(aIndex)].object; }
    const T& GetAt(int aIndex) const { return (*this)[aIndex]; }
    void SetIndex(int aIndex, float aSortIndex) { list[static_cast<size_t>(aIndex)].sortIndex = aSortIndex; }
    // ASC: ascending sort index; DESC: descending. Equal indexes keep no guaranteed order.
    void Sort(MoxSorterOrder aOrder = MoxSorterOrder::ASC) {
        const bool ascending = aOrder == MoxSorterOrder::ASC;
        // No sort index may be NaN, since std::sort needs a consistent ordering.
        std::sort(list.begin(), list.end(), [ascending](const Entry& a, const Entry& b) {
            return ascending ? a.sortIndex < b.sortIndex : a.sortIndex > b.sortIndex;
        });
    }
    void Clear() { list.clear(); }
    int Count() const { return static_cast<int>(list.size()); }
};

}  // namespace moxwork::utils
