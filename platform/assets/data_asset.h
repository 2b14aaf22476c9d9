#pragma once
// DataAsset: the base of authored presets (things, pools, icons, settings) loaded by resource path.
//
// A data asset is a text file "<path>.asset.json" under the asset root holding its type and its fields:
//
//   { "type": "ThingPreset", "kind": "Cash", "canStack": true }
//
// Resources::Load<T>("Data/Things/cash") loads it once and keeps it for the whole process, so the
// pointer it returns stays valid; keep it as a Ref<T> like any other object reference. Derived classes
// describe themselves with QUARROW_TYPE and declare their fields with DeclareFields.

#include <string>
#include <string_view>

#include "platform/core/object.h"

namespace platform {

class DataAsset : public Object {
    QUARROW_TYPE(DataAsset, Object)
public:
    DataAsset() = default;
    ~DataAsset() override = default;

    // The resource path it was loaded from ("Data/Things/cash"); empty for assets made in code.
    const std::string& path() const { return _path; }
    // The last part of the path ("cash"): the asset's identity where the game looks presets up by name.
    const std::string& name() const { return _name; }
    void SetName(std::string_view aName) { _name = aName; }

    // Called once after all fields have been read from the file.
    virtual void OnLoaded() {}

private:
    friend class Resources;
    friend class AssetLoader;
    std::string _path;
    std::string _name;
};

}  // namespace platform
