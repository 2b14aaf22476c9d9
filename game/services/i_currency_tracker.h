#pragma once
// ICurrencyTracker: an adapter that takes spending reports.

#include <string_view>

namespace quarrow {

class ICurrencyTracker {
public:
    virtual ~ICurrencyTracker() = default;
    virtual void Spent(std::string_view aItemName, int aCost, std::string_view aCurrency) = 0;
};

}  // namespace quarrow
