#pragma once
// The one-shot callback lists of tweens and sequence items: each callback runs once, at the next report.

#include <functional>
#include <vector>

namespace quarrow {

// Runs and forgets every callback of the list. Callbacks may add new ones for the next time, so a
// detached list is run.
template <class... Args>
void RunOnce(std::vector<std::function<void(Args...)>>& aCallbacks, Args... aArgs) {
    if (aCallbacks.empty()) return;
    std::vector<std::function<void(Args...)>> run;
    run.swap(aCallbacks);
    for (auto& c : run) {
        if (c) c(aArgs...);
    }
}

}  // namespace quarrow
