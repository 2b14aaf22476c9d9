#pragma once

namespace moxwork::core {

// A system in one of a scenario's lists, typed by that list's interface.
template <class T>
struct MoxPriorityPair {
    T* System = nullptr;
    int Priority = 0;
    // An empty pair is a hole in a list being walked.
    explicit operator bool() const { return System != nullptr; }
};

// A structural change requested while something was locked.
enum class PendingChange : int { Add = 0, Remove = 1 };

}  // namespace moxwork::core
