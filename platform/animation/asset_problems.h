#pragma once
// Reports what is wrong with an authored animation asset, one line each, naming the file:
// "Animation/hero_controller.asset.json: layer 'Carry', state 'Carry': transition to 'Empt': ...".

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

class DataAsset;

class AssetProblems {
public:
    explicit AssetProblems(const DataAsset& aAsset);
    // aWhere may be empty (the whole file).
    void Error(std::string_view aWhere, std::string_view aWhat);
    void Warning(std::string_view aWhere, std::string_view aWhat);
    int ErrorCount() const { return _errors; }
    // Where in a list a message points: "part 2 'hips'", or "part 2" when the item has no name.
    static std::string Item(std::string_view aKind, size_t aIndex, std::string_view aName);
    const std::string& Label() const { return _label; }

private:
    std::string Line(std::string_view aWhere, std::string_view aWhat) const;
    std::string _label;
    int _errors = 0;
};

}  // namespace platform
