#pragma once
// Helpers on lists (std::vector). "Nothing" is the element type's default value (null for pointers).

#include <algorithm>
#include <utility>
#include <vector>

#include "framework/utils/mox_random.h"

namespace moxwork::extensions {

struct ListExtension {
    template <class T>
    static T First(const std::vector<T>& aList) {
        return aList.empty() ? T{} : aList.front();
    }
    template <class T>
    static T Last(const std::vector<T>& aList) {
        return aList.empty() ? T{} : aList.back();
    }
    template <class T>
    static T GetRandom(const std::vector<T>& aList) {
        if (aList.empty()) return T{};
        return aList[static_cast<size_t>(utils::MoxRandom::Range(0, static_cast<int>(aList.size()) - 1))];
    }
    // Removes and returns the element at aIndex; out of range: nothing, and the list is unchanged.
    template <class T>
    static T Pop(std::vector<T>& aList, int aIndex) {
        if (aIndex < 0 || aIndex >= static_cast<int>(aList.size())) return T{};
        T item = std::move(aList[static_cast<size_t>(aIndex)]);
        aList.erase(aList.begin() + aIndex);
        return item;
    }
    template <class T>
    static T PopFirst(std::vector<T>& aList) {
        return Pop(aList, 0);
    }
    template <class T>
    static T PopLast(std::vector<T>& aList) {
        return Pop(aList, static_cast<int>(aList.size()) - 1);
    }
    template <class T>
    static T PopRandom(std::vector<T>& aList) {
        if (aList.empty()) return T{};
        return Pop(aList, utils::MoxRandom::Range(0, static_cast<int>(aList.size()) - 1));
    }
    template <class T>
    static std::vector<T> Clone(const std::vector<T>& aList) {
        return aList;
    }
    // From the last index down to 1, swap element i with the element at Range(0, i).
    template <class T>
    static void Shuffle(std::vector<T>& aList) {
        for (int i = static_cast<int>(aList.size()) - 1; i >= 1; --i) {
            int j = utils::MoxRandom::Range(0, i);
            std::swap(aList[static_cast<size_t>(i)], aList[static_cast<size_t>(j)]);
        }
    }
    // Only when both indexes are valid and different.
    template <class T>
    static void Swap(std::vector<T>& aList, int aA, int aB) {
        const int n = static_cast<int>(aList.size());
        if (aA == aB || aA < 0 || aB < 0 || aA >= n || aB >= n) return;
        std::swap(aList[static_cast<size_t>(aA)], aList[static_cast<size_t>(aB)]);
    }
};

// The array flavour adds the operations arrays lack in the original language.
struct MoxArray : ListExtension {
    template <class T>
    static void Add(std::vector<T>& aArray, T aItem) {
        aArray.push_back(std::move(aItem));
    }
    template <class T>
    static void RemoveAt(std::vector<T>& aArray, int aIndex) {
        if (aIndex >= 0 && aIndex < static_cast<int>(aArray.size())) aArray.erase(aArray.begin() + aIndex);
    }
    template <class T>
    static bool Contains(const std::vector<T>& aArray, const T& aItem) {
        return std::find(aArray.begin(), aArray.end(), aItem) != aArray.end();
    }
    // The index of the first element for which aMatch is true, or -1.
    template <class T, class F>
    static int FindIndex(const std::vector<T>& aArray, F&& aMatch) {
        for (size_t i = 0; i < aArray.size(); ++i) {
            if (aMatch(aArray[i])) return static_cast<int>(i);
        }
        return -1;
    }
};

}  // namespace moxwork::extensions
