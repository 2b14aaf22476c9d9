#include "platform/core/state_report.h"

#include <exception>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {
namespace {

struct Entry {
    std::string name;
    StateReport::Fill fill;
};

// A function-local list: contributors in other translation units may register before this file's
// statics are initialised.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

StateReport::Contributor::Contributor(std::string aName, Fill aFill) {
    Entries().push_back({std::move(aName), std::move(aFill)});
}

void StateReport::AddTo(Json& aRoot) {
    for (const Entry& e : Entries()) {
        try {
            e.fill(aRoot);
        } catch (const std::exception& ex) {
            aRoot["reportErrors"].push_back(e.name + ": " + ex.what());
        }
    }
}

}  // namespace platform
