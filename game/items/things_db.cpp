/*
 * Searches the authored preset list from front to back, so list order decides which preset wins
 * when several match. Empty references are skipped, and a search without a match gives null or
 * adds nothing.
 */
#include "game/items/things_db.h"

namespace quarrow {

ThingPreset* ThingsDB::Get(std::string_view aName) const {
    for (const auto& r : things) {
        if (ThingPreset* p = r.Get(); p && p->name() == aName) return p;
    }
    return nullptr;
}

ThingPreset* ThingsDB::Get(ThingKind aKind) const {
    for (const auto& r : things) {
        if (ThingPreset* p = r.Get(); p && p->kind == aKind) return p;
    }
    return nullptr;
}

// Compares addresses, not names or kinds: another preset object with equal fields is not found.
ThingPreset* ThingsDB::Get(const ThingPreset* aPreset) const {
    if (!aPreset) return nullptr;
    for (const auto& r : things) {
        if (r.Get() == aPreset) return r.Get();
    }
    return nullptr;
}

// Results keep list order, and a preset listed twice appears twice.
std::vector<ThingPreset*> ThingsDB::GetByCategory(ThingCategory aCategory) const {
    std::vector<ThingPreset*> out;
    for (const auto& r : things) {
        if (ThingPreset* p = r.Get(); p && p->category == aCategory) out.push_back(p);
    }
    return out;
}

void ThingsDB::SelectThingsBy(ThingKind aKind, std::vector<ThingPreset*>& aTarget) const {
    for (const auto& r : things) {
        if (ThingPreset* p = r.Get(); p && p->kind == aKind) aTarget.push_back(p);
    }
}

}  // namespace quarrow
