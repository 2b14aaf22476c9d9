#pragma once
// MoxAIPlan: the result of a plan search, the action names from the first to the last step.
//
// A plan is meant to be kept and reused for every query: clearing it keeps its storage, so planning
// into a warm plan allocates nothing.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace moxwork::ai {

class MoxAIPlan {
public:
    bool isSuccess = false;

    int Count() const { return _count; }
    // The name at that step; the empty string outside the plan.
    const std::string& operator[](int aIndex) const;
    std::span<const std::string> Actions() const { return {_actions.data(), static_cast<size_t>(_count)}; }

    // Forgets every step and the success flag.
    void Reset() {
        _count = 0;
        isSuccess = false;
    }
    // Puts a step in front of the others.
    void Insert(std::string_view aName);
    // Puts a step after the others.
    void Add(std::string_view aName);

private:
    // Only the first _count entries are steps; the rest are spare strings kept for their storage.
    std::vector<std::string> _actions;
    int _count = 0;
};

}  // namespace moxwork::ai
