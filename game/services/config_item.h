#pragma once
// ConfigItem: one remote key as authored on the remote configuration component: its kind, its name (the
// name of the enumeration value that asks for it), its default, and for an A/B test its variants.

#include <string>
#include <vector>

#include "game/services/decision.h"
#include "platform/core/enum_names.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace quarrow {

// Whether a key is an A/B test (its value picks a decision) or a plain configuration value.
enum class ConfigKind : int { ABTest = 0, Config = 1 };

}  // namespace quarrow

QUARROW_ENUM_NAMES(quarrow::ConfigKind, {quarrow::ConfigKind::ABTest, "ABTest"},
                   {quarrow::ConfigKind::Config, "Config"})

namespace quarrow {

struct DecisionItem {
    // The variant name the server sends.
    std::string key;
    platform::Ref<Decision> decision;

    static void DeclareFields(platform::Fields<DecisionItem>& f) {
        f.Add("key", &DecisionItem::key);
        f.Add("decision", &DecisionItem::decision);
    }
};

struct ConfigItem {
    using Kind = ConfigKind;

    Kind kind = Kind::ABTest;
    std::string name;
    // The value while no server value is known; for an A/B test, the key of the default decision.
    std::string defaultValue;
    std::string comment;
    bool isEditComment = false;
    bool isOpened = false;
    std::vector<DecisionItem> decisions;

    static void DeclareFields(platform::Fields<ConfigItem>& f) {
        f.Add("kind", &ConfigItem::kind);
        f.Add("name", &ConfigItem::name);
        f.Add("defaultValue", &ConfigItem::defaultValue);
        f.Add("comment", &ConfigItem::comment);
        f.Add("isEditComment", &ConfigItem::isEditComment);
        f.Add("isOpened", &ConfigItem::isOpened);
        f.Add("decisions", &ConfigItem::decisions);
    }
};

}  // namespace quarrow
