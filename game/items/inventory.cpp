/*
 * Keeps quantities of things as a list of shared entries and reports each change through events.
 * Add, Pickup and Give look up an entry by preset and raise its quantity or make a new one;
 * Remove, RemoveAt and Take all go through RemoveEntryAt. Entries that leave the list are kept as
 * spares for reuse, so MakeEntry must first be sure that nobody else still holds one. The codec at
 * the end reads and writes the list as a JSON array.
 */
#include <nlohmann/json.hpp>

#include "game/items/inventory.h"

namespace quarrow {

// Copies the entries themselves, not the pointers; otherwise two inventories would share one
// quantity. Spares are not copied.
Inventory::ItemList::ItemList(const ItemList& aOther) {
    _entries.reserve(aOther._entries.size());
    for (const ItemPtr& e : aOther._entries)
        _entries.push_back(std::make_shared<Item>(*e));
}

Inventory::ItemList& Inventory::ItemList::operator=(const ItemList& aOther) {
    // The full copy is built first and then moved in, so this list is untouched until the copy is
    // complete.
    if (this != &aOther) *this = ItemList(aOther);
    return *this;
}

void Inventory::ItemList::erase(size_t aIndex) {
    // Moved out before the slot is erased, so the entry survives to become a spare.
    ItemPtr entry = std::move(_entries[aIndex]);
    _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(aIndex));
    Keep(std::move(entry));
}

void Inventory::ItemList::clear() {
    for (ItemPtr& e : _entries)
        Keep(std::move(e));
    _entries.clear();
}

void Inventory::ItemList::Keep(ItemPtr aEntry) {
    // Past kSpareEntries the entry is simply let go and is freed when its last holder drops it.
    if (!aEntry || _spare.size() >= kSpareEntries) return;
    if (_spare.capacity() == 0) _spare.reserve(kSpareEntries);
    _spare.push_back(std::move(aEntry));
}

Inventory::ItemPtr Inventory::ItemList::MakeEntry() {
    for (size_t i = 0; i < _spare.size(); ++i) {
        // A count above one means someone still holds this entry, such as a caller that kept the
        // result of Remove. Reusing it would change the entry under that holder.
        if (_spare[i].use_count() != 1) continue;
        ItemPtr entry = std::move(_spare[i]);
        // The order of spares does not matter, so the last one fills the gap and nothing is
        // shifted.
        _spare[i] = std::move(_spare.back());
        _spare.pop_back();
        *entry = Item{};
        return entry;
    }
    return std::make_shared<Item>();
}

void Inventory::DeclareFields(platform::Fields<Inventory>& f) {
    f.Add("items", &Inventory::items);
    f.Add("dropLoot", &Inventory::dropLoot);
    f.Add("dropInterval", &Inventory::dropInterval);
}

std::shared_ptr<Inventory::Item> Inventory::Item::Clone() const {
    auto copy = std::make_shared<Item>(*this);
    copy->isNew = false;
    return copy;
}

int Inventory::IndexOf(const ThingPreset* aPreset) const {
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i]->preset.Get() == aPreset) return static_cast<int>(i);
    }
    return -1;
}

Inventory::Item* Inventory::GetByPreset(const ThingPreset* aPreset) const {
    const int i = IndexOf(aPreset);
    return i < 0 ? nullptr : items[static_cast<size_t>(i)].get();
}

Inventory::ItemPtr Inventory::Add(ThingPreset* aPreset, int aQuantity, float aChance) {
    const int i = IndexOf(aPreset);
    // This shared pointer keeps the entry alive through the events, even if a handler removes it
    // from the list.
    ItemPtr entry;
    int old = 0;
    if (i >= 0) {
        entry = items[static_cast<size_t>(i)];
        old = entry->quantity;
        // The new chance replaces the old one, while quantities add up: 3 held plus 2 gives 5,
        // reported with an old quantity of 3.
        entry->chance = aChance;
        entry->quantity += aQuantity;
    } else {
        entry = items.MakeEntry();
        entry->preset = aPreset;
        entry->quantity = aQuantity;
        entry->chance = aChance;
        items.push_back(entry);
    }
    EventAdd.Raise(this, entry.get());
    EventChange.Raise(this, entry.get(), old, Action::Add);
    return entry;
}

Inventory::ItemPtr Inventory::Pickup(ThingPreset* aPreset, int aQuantity) {
    const int i = IndexOf(aPreset);
    ItemPtr entry;
    int old = 0;
    // Growing an existing stack leaves its chance and its isNew flag alone; Give, by contrast,
    // overwrites the chance.
    if (i >= 0 && aPreset && aPreset->canStack) {
        entry = items[static_cast<size_t>(i)];
        old = entry->quantity;
        entry->quantity += aQuantity;
    } else {
        // Add raises its own events first, so listeners hear Action::Add and then Action::Pickup
        // for the same entry.
        entry = Add(aPreset, aQuantity, 1.0f);
        entry->isNew = true;
    }
    EventPickup.Raise(this, entry.get());
    EventChange.Raise(this, entry.get(), old, Action::Pickup);
    return entry;
}

Inventory::ItemPtr Inventory::Give(ThingPreset* aPreset, int aQuantity, float aChance) {
    const int i = IndexOf(aPreset);
    ItemPtr entry;
    int old = 0;
    if (i >= 0 && aPreset && aPreset->canStack) {
        entry = items[static_cast<size_t>(i)];
        old = entry->quantity;
        entry->chance = aChance;
        entry->quantity += aQuantity;
    } else {
        entry = Add(aPreset, aQuantity, aChance);
    }
    EventGive.Raise(this, entry.get());
    EventChange.Raise(this, entry.get(), old, Action::Give);
    return entry;
}

Inventory::ItemPtr Inventory::RemoveEntryAt(int aIndex, int aQuantity) {
    // Holding the entry here lets the events and the caller read it after it has left the list.
    ItemPtr entry = items[static_cast<size_t>(aIndex)];
    const int old = entry->quantity;
    entry->quantity -= aQuantity;
    // The amount is not checked against the stock: removing 5 from 3 leaves -2 in the returned
    // entry and drops it from the list. Take does that check beforehand.
    if (entry->quantity <= 0) {
        items.erase(static_cast<size_t>(aIndex));
        EventRemove.Raise(this, entry.get());
    }
    EventChange.Raise(this, entry.get(), old, Action::Remove);
    return entry;
}

Inventory::ItemPtr Inventory::Remove(ThingPreset* aPreset, int aQuantity) {
    const int i = IndexOf(aPreset);
    if (i < 0) return nullptr;
    return RemoveEntryAt(i, aQuantity);
}

void Inventory::RemoveAt(int aIndex, int aQuantity) {
    // An index outside the list is ignored and raises no event.
    if (aIndex < 0 || aIndex >= static_cast<int>(items.size())) return;
    RemoveEntryAt(aIndex, aQuantity);
}

bool Inventory::Take(ThingPreset* aPreset, int aQuantity) {
    const int i = IndexOf(aPreset);
    // All or nothing: a request for 3 from an entry of 2 returns false, with no change and no
    // event.
    if (i < 0 || items[static_cast<size_t>(i)]->quantity < aQuantity) return false;
    // Must be read before RemoveEntryAt lowers the quantity. Listeners get a Remove change and
    // then a Take change, both with this old quantity.
    const int old = items[static_cast<size_t>(i)]->quantity;
    ItemPtr removed = RemoveEntryAt(i, aQuantity);
    EventTake.Raise(this, removed.get());
    EventChange.Raise(this, removed.get(), old, Action::Take);
    return true;
}

bool Inventory::Take(ThingKind aKind, int aQuantity) {
    for (const ItemPtr& e : items) {
        if (e->preset && e->preset->kind == aKind) {
            ThingPreset* preset = e->preset.Get();
            // Take may erase from the list being walked, so the loop has to end here and cannot go
            // on to the next entry.
            return Take(preset, aQuantity);
        }
    }
    return false;
}

void Inventory::Clear() {
    items.clear();
    EventClear.Raise(this);
    // No single entry is concerned, so listeners get a null entry and an old quantity of -1;
    // CopyFrom reports the same way.
    EventChange.Raise(this, nullptr, -1, Action::Clear);
}

Inventory* Inventory::CopyFrom(const Inventory& aOther) {
    // Clearing first would empty the source when an inventory is copied onto itself, so that case
    // only resets the isNew flags.
    if (&aOther != this) {
        // Into entries this inventory had before where it can: copying a loot table allocates nothing once
        // warm.
        items.clear();
        for (const ItemPtr& e : aOther.items) {
            ItemPtr copy = items.MakeEntry();
            *copy = *e;
            copy->isNew = false;
            items.push_back(std::move(copy));
        }
    } else {
        for (const ItemPtr& e : items)
            e->isNew = false;
    }
    // The drop interval comes along with the entries, but dropLoot keeps this inventory's own
    // value.
    dropInterval = aOther.dropInterval;
    EventChange.Raise(this, nullptr, -1, Action::Copy);
    return this;
}

bool Inventory::Contains(ThingKind aKind) const {
    for (const ItemPtr& e : items) {
        if (e->preset && e->preset->kind == aKind) return true;
    }
    return false;
}

int Inventory::GetQuantityBy(ThingKind aKind) const {
    int sum = 0;
    for (const ItemPtr& e : items) {
        // Entries of different presets count together when their kind is the same: 2 and 5 give 7.
        if (e->preset && e->preset->kind == aKind) sum += e->quantity;
    }
    return sum;
}

int Inventory::GetQuantityBy(const ThingPreset* aPreset) const {
    // The preset only supplies the kind, so the result can include units of other presets. Null
    // gives 0.
    return aPreset ? GetQuantityBy(aPreset->kind) : 0;
}

}  // namespace quarrow

bool platform::FieldCodec<quarrow::Inventory::ItemList>::Read(quarrow::Inventory::ItemList& aValue,
                                                              const Json& aJson, FieldContext& aContext) {
    if (!aJson.is_array()) {
        aContext.Error("expected a list of inventory entries");
        return false;
    }
    // Filled apart from aValue, so input that is not an array leaves the old list as it was.
    quarrow::Inventory::ItemList list;
    bool ok = true;
    for (size_t i = 0; i < aJson.size(); ++i) {
        auto entry = std::make_shared<quarrow::Inventory::Item>();
        aContext.PushIndex(i);
        // Read stands before "&& ok" so that later entries are still read, and their errors
        // reported, after one has failed.
        ok = FieldCodec<quarrow::Inventory::Item>::Read(*entry, aJson[i], aContext) && ok;
        aContext.Pop();
        list.push_back(std::move(entry));
    }
    // The new list is stored even when some entry failed; the return value carries the failure.
    aValue = std::move(list);
    return ok;
}

void platform::FieldCodec<quarrow::Inventory::ItemList>::Write(const quarrow::Inventory::ItemList& aValue,
                                                               Json& aOut, FieldContext& aContext) {
    // Set up front so that an empty inventory is written as an empty array and not as null.
    aOut = Json::array();
    for (const auto& e : aValue) {
        Json item;
        FieldCodec<quarrow::Inventory::Item>::Write(*e, item, aContext);
        aOut.push_back(std::move(item));
    }
}
