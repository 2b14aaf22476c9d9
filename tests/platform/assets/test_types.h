/*
 * Supplies the types that the asset tests load from JSON, and the means to watch them. Each type
 * names its serialized members in DeclareFields, and those names are the keys in the files. The
 * data assets cover enums, nested structs, lists and references to one another. Probe carries many
 * kinds of reference and records in Awake what was ready by then, while its hooks write to one
 * journal shared by the whole test program. Tests load or copy something and then compare fields,
 * records and journal; ErrorLog has to be created before the call whose errors it should catch.
 */
#pragma once
// Components and data assets that the asset tests author in tests/data/assets.

#include <string>
#include <vector>

#include "platform/assets/data_asset.h"
#include "platform/assets/template.h"
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "tests/support/log_capture.h"

namespace assets_test {

// The values are set by hand and leave gaps (there is no 1), so they cannot serve as indices.
// Asset files use the names listed in QUARROW_ENUM_NAMES below.
enum class ThingKind : int { Random = 0, Wood = 2, Stone = 3, Cash = 9 };

// A plain struct inside an asset. Its fields are read in place, and errors name them with the
// outer field in front, as in "playroom.effect".
struct Playroom {
    platform::Template effect;
    float dropForce = 3.0f;
    static void DeclareFields(platform::Fields<Playroom>& f) {
        f.Add("effect", &Playroom::effect);
        f.Add("dropForce", &Playroom::dropForce);
    }
};

}  // namespace assets_test

// Stands outside the namespace, which is why each name is written in full.
QUARROW_ENUM_NAMES(assets_test::ThingKind, {assets_test::ThingKind::Random, "Random"},
                   {assets_test::ThingKind::Wood, "Wood"}, {assets_test::ThingKind::Stone, "Stone"},
                   {assets_test::ThingKind::Cash, "Cash"})

namespace assets_test {

class ThingPreset : public platform::DataAsset {
    QUARROW_TYPE(ThingPreset, platform::DataAsset)
public:
    ThingKind kind = ThingKind::Random;
    bool canStack = false;
    Playroom playroom;
    // Left out of DeclareFields, so no file can set it: it counts just the calls of OnLoaded, and
    // a value above 1 would mean that the asset was loaded again.
    int loadedCalls = 0;
    void OnLoaded() override { ++loadedCalls; }
    static void DeclareFields(platform::Fields<ThingPreset>& f) {
        f.Add("kind", &ThingPreset::kind);
        f.Add("canStack", &ThingPreset::canStack);
        f.Add("playroom", &ThingPreset::playroom);
    }
};

class ThingsDB : public platform::DataAsset {
    QUARROW_TYPE(ThingsDB, platform::DataAsset)
public:
    // References and not copies: an entry is the same object that loading its path gives.
    std::vector<platform::Ref<ThingPreset>> things;
    static void DeclareFields(platform::Fields<ThingsDB>& f) { f.Add("things", &ThingsDB::things); }
};

class BuildVersion : public platform::DataAsset {
    QUARROW_TYPE(BuildVersion, platform::DataAsset)
public:
    std::string value;
    static void DeclareFields(platform::Fields<BuildVersion>& f) { f.Add("value", &BuildVersion::value); }
};

// An asset that refers back to another of its kind.
class Linked : public platform::DataAsset {
    QUARROW_TYPE(Linked, platform::DataAsset)
public:
    platform::Ref<Linked> next;
    static void DeclareFields(platform::Fields<Linked>& f) { f.Add("next", &Linked::next); }
};

// Every hook in the order it ran, across all probes.
inline std::vector<std::string>& Journal() {
    // A static inside an inline function is one object for all source files that include this
    // header. It also outlives the single test, so it has to be emptied between tests for the
    // checks on its whole contents to hold.
    static std::vector<std::string> journal;
    return journal;
}

// Checks, when it wakes, that everything it was authored with is already there.
class Probe : public platform::Component {
    QUARROW_TYPE(Probe, platform::Component)
public:
    // The default of 0 means "not filled in yet" for sawPartnerReady, so a partner has to be
    // authored with another value.
    int hits = 0;
    std::string label;
    platform::Ref<Probe> partner;
    platform::Ref<platform::GameObject> marker;
    std::vector<platform::Ref<platform::Transform>> points;
    platform::Template spawn;
    platform::Ref<ThingPreset> preset;
    platform::LayerMask mask;
    platform::Color color;

    // What Awake saw.
    bool sawPartnerReady = false;
    // -1 cannot be a real child count, so it shows that Awake has not run.
    int childCountAtAwake = -1;
    int hitsAtAwake = -1;

    // The three records of Awake are left out on purpose of this list: they describe what happened
    // to this one probe and are not authored data.
    static void DeclareFields(platform::Fields<Probe>& f) {
        f.Add("hits", &Probe::hits);
        f.Add("label", &Probe::label);
        f.Add("partner", &Probe::partner);
        f.Add("marker", &Probe::marker);
        f.Add("points", &Probe::points);
        f.Add("spawn", &Probe::spawn);
        f.Add("preset", &Probe::preset);
        f.Add("mask", &Probe::mask);
        f.Add("color", &Probe::color);
    }

    void Awake() override {
        Journal().push_back("Awake " + gameObject()->name());
        hitsAtAwake = hits;
        // Counts the children of the topmost object and not the probe's own, so a probe deep in
        // the tree can also tell whether the top level was complete.
        childCountAtAwake = transform()->root()->childCount();
        // Tests two things: that the reference was filled in and that the partner's own fields
        // were set. For the tree's root the partner has hits 7, which gives true; a partner with
        // hits 0 would give false.
        sawPartnerReady = partner && partner->hits != 0;
    }
    void OnEnable() override { Journal().push_back("OnEnable " + gameObject()->name()); }
    void OnDisable() override { Journal().push_back("OnDisable " + gameObject()->name()); }
};

class Marker : public platform::Component {
    QUARROW_TYPE(Marker, platform::Component)
public:
    // The tests author other values (0.5, 2 and 9), so a field that was not read shows up as 1.
    float weight = 1.0f;
    static void DeclareFields(platform::Fields<Marker>& f) { f.Add("weight", &Marker::weight); }
};

// A component type that cannot be created itself, because Use has no body here.
class AbstractPart : public platform::Component {
    QUARROW_TYPE(AbstractPart, platform::Component)
public:
    virtual void Use() = 0;
};

// The errors (not assertions) the platform log receives while it lives.
class ErrorLog : public ::quarrow::test::LogCapture {
public:
    ErrorLog() : ::quarrow::test::LogCapture(Keep::Errors) {}
};

}  // namespace assets_test
