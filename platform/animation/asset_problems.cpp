/*
 * Turns findings about an animation asset into log lines that start with a label chosen once, at
 * construction; Error also counts what it reports, while Warning leaves the count alone.
 */
#include "platform/animation/asset_problems.h"

#include "platform/assets/data_asset.h"
#include "platform/core/log.h"

namespace platform {

AssetProblems::AssetProblems(const DataAsset& aAsset) {
    // An asset without a path has no file to name, so its type and name stand in.
    if (aAsset.path().empty()) {
        _label = std::string(aAsset.GetType().Name()) + " '" + aAsset.name() + "' (made in code)";
    } else {
        _label = aAsset.path() + ".asset.json";
    }
}

std::string AssetProblems::Item(std::string_view aKind, size_t aIndex, std::string_view aName) {
    std::string item(aKind);
    item += " " + std::to_string(aIndex);
    if (!aName.empty()) {
        item += " '";
        item += aName;
        item += "'";
    }
    return item;
}

// An empty aWhere drops its colon too: the line is then label, colon, text.
std::string AssetProblems::Line(std::string_view aWhere, std::string_view aWhat) const {
    std::string line = _label + ": ";
    if (!aWhere.empty()) {
        line += aWhere;
        line += ": ";
    }
    line += aWhat;
    return line;
}

void AssetProblems::Error(std::string_view aWhere, std::string_view aWhat) {
    ++_errors;
    log::Error(Line(aWhere, aWhat));
}

void AssetProblems::Warning(std::string_view aWhere, std::string_view aWhat) {
    log::Warning(Line(aWhere, aWhat));
}

}  // namespace platform
