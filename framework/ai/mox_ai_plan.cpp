#include "framework/ai/mox_ai_plan.h"

#include <algorithm>

namespace moxwork::ai {

const std::string& MoxAIPlan::operator[](int aIndex) const {
    static const std::string kEmpty;
    if (aIndex < 0 || aIndex >= _count) return kEmpty;
    return _actions[static_cast<size_t>(aIndex)];
}

void MoxAIPlan::Add(std::string_view aName) {
    const auto at = static_cast<size_t>(_count);
    if (at < _actions.size()) {
        _actions[at].assign(aName);
    } else {
        _actions.emplace_back(aName);
    }
    ++_count;
}

void MoxAIPlan::Insert(std::string_view aName) {
    Add(aName);
    // Rotating moves strings (their buffers travel with them), so nothing is copied or allocated.
    std::rotate(_actions.begin(), _actions.begin() + (_count - 1), _actions.begin() + _count);
}

}  // namespace moxwork::ai
