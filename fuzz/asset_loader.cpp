// links: platform_assets platform_core
// Feeds arbitrary text to the prefab compiler and the data-asset reader, and builds what compiles: no
// input may crash, hang or leak, whatever it holds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/assets/data_asset.h"
#include "platform/assets/instantiate.h"
#include "platform/assets/prefab.h"
#include "platform/assets/resources.h"
#include "platform/assets/template.h"
#include "platform/core/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace {

// The values have a gap, so a number such as 3 matches no named value.
enum class Shade : int { Light = 0, Dark = 5 };

// A plain struct used as a list element by both the component and the asset below, so field
// reading also has to go through nested records that hold a list and a reference.
struct Record {
    int count = 0;
    std::vector<float> values;
    platform::Ref<platform::GameObject> object;
    static void DeclareFields(platform::Fields<Record>& f) {
        f.Add("count", &Record::count);
        f.Add("values", &Record::values);
        f.Add("object", &Record::object);
    }
};

}  // namespace

// The macro is used at global scope, so the unnamed namespace is closed before it and opened again
// after it.
QUARROW_ENUM_NAMES(Shade, {Shade::Light, "Light"}, {Shade::Dark, "Dark"})

namespace {

// Holds fields of many kinds, from narrow and wide integers to nested lists, references and a
// template, so that one input can reach many of the value readers.
class FuzzPart : public platform::Component {
    QUARROW_TYPE(FuzzPart, platform::Component)
public:
    bool flag = false;
    int8_t small = 0;
    uint64_t big = 0;
    double number = 0.0;
    std::string text;
    Shade shade = Shade::Light;
    platform::Vector3 point{0.0f};
    platform::Quaternion rotation = platform::IdentityRotation();
    platform::Color color;
    platform::LayerMask mask;
    std::vector<Record> records;
    // Each row is a list of its own, so the rows may differ in length or be empty.
    std::vector<std::vector<int>> grid;
    // The type refers to itself, so references between parts can form loops.
    platform::Ref<FuzzPart> other;
    std::vector<platform::Ref<platform::Transform>> points;
    platform::Template spawn;
    static void DeclareFields(platform::Fields<FuzzPart>& f) {
        f.Add("flag", &FuzzPart::flag);
        f.Add("small", &FuzzPart::small);
        f.Add("big", &FuzzPart::big);
        f.Add("number", &FuzzPart::number);
        f.Add("text", &FuzzPart::text);
        f.Add("shade", &FuzzPart::shade);
        f.Add("point", &FuzzPart::point);
        f.Add("rotation", &FuzzPart::rotation);
        f.Add("color", &FuzzPart::color);
        f.Add("mask", &FuzzPart::mask);
        f.Add("records", &FuzzPart::records);
        f.Add("grid", &FuzzPart::grid);
        f.Add("other", &FuzzPart::other);
        f.Add("points", &FuzzPart::points);
        f.Add("spawn", &FuzzPart::spawn);
    }
};

// The data-asset counterpart of FuzzPart: it shares Record and can refer to another asset of its
// own type.
class FuzzAsset : public platform::DataAsset {
    QUARROW_TYPE(FuzzAsset, platform::DataAsset)
public:
    std::vector<Record> records;
    platform::Ref<FuzzAsset> next;
    platform::Template spawn;
    static void DeclareFields(platform::Fields<FuzzAsset>& f) {
        f.Add("records", &FuzzAsset::records);
        f.Add("next", &FuzzAsset::next);
        f.Add("spawn", &FuzzAsset::spawn);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    // The initialiser of a static runs once, on the first call; the fuzzer calls this function
    // many times in one process.
    static const bool init = [] {
        platform::log::SetConsoleQuiet(true);
        // No files: every path the input names is looked up and found missing.
        platform::Resources::SetRoot("/nonexistent-quarrow-fuzz-root");
        return true;
    }();
    (void)init;
    // A view of the fuzzer's buffer without a copy: it may hold zero bytes, has no terminator and
    // is valid only during this call.
    const std::string_view text(reinterpret_cast<const char*>(aData), aSize);
    {
        std::unique_ptr<platform::Prefab> prefab = platform::Resources::CompilePrefabText("Fuzz/input", text);
        // Text that does not compile is an ordinary outcome; it skips the building and still goes
        // to the asset reader below.
        if (prefab->IsValid()) {
            platform::GameObject* copy = platform::Instantiate(*prefab);
            // The second copy is made from the built object instead of the prefab, which takes the
            // other overload of Instantiate.
            if (copy) platform::Instantiate(*copy);
        }
        std::unique_ptr<platform::DataAsset> asset = platform::Resources::ReadAssetText("Fuzz/input", text);
        (void)asset;
    }
    // The prefab and the asset are already destroyed here, as their block has ended. Resetting the
    // world and unloading the resources after each input keeps one input's objects from affecting
    // the next.
    platform::World::Current().Reset();
    platform::Resources::UnloadAll();
    return 0;
}
