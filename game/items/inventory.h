#pragma once
// Inventory: the quantities of things an object holds (the player, a zone, a storage, a build place, a
// prisoner, a dropper), announcing every change through its events. Every flow moves one call's worth;
// entries are matched by preset, at most one entry per preset, and an entry at 0 or below leaves at once.

#include <memory>
#include <vector>

#include "game/items/thing_preset.h"
#include "platform/core/event.h"
#include "platform/core/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace quarrow {

class Inventory : public platform::Component {
    QUARROW_TYPE(Inventory, platform::Component)
public:
    // One entry, shared by reference between the inventory and whoever holds it.
    struct Item {
        platform::Ref<ThingPreset> preset;
        int quantity = 0;
        float chance = 1.0f;
        ThingGroup group = ThingGroup::None;
        bool isNew = false;

        std::shared_ptr<Item> Clone() const;
        static void DeclareFields(platform::Fields<Item>& f) {
            f.Add("preset", &Item::preset);
            f.Add("quantity", &Item::quantity);
            f.Add("chance", &Item::chance);
            f.Add("group", &Item::group);
        }
    };
    using ItemPtr = std::shared_ptr<Item>;

    // The entries. Copying the list (copying an inventory's object) copies the entries too, so two
    // objects never share one entry by accident; within one inventory entries are shared by reference.
    class ItemList {
    public:
        // Entries kept for reuse once they leave the list (a dropper's units come and go all the time).
        static constexpr size_t kSpareEntries = 16;

        ItemList() = default;
        ItemList(const ItemList& aOther);
        ItemList& operator=(const ItemList& aOther);
        ItemList(ItemList&&) noexcept = default;
        ItemList& operator=(ItemList&&) noexcept = default;

        size_t size() const { return _entries.size(); }
        bool empty() const { return _entries.empty(); }
        const ItemPtr& operator[](size_t aIndex) const { return _entries[aIndex]; }
        auto begin() const { return _entries.begin(); }
        auto end() const { return _entries.end(); }
        void push_back(ItemPtr aEntry) { _entries.push_back(std::move(aEntry)); }
        void erase(size_t aIndex);
        void clear();
        // A blank entry (not in the list yet): one that left this list and that nobody holds any more,
        // or a new one. A removed entry stays readable through every reference to it, so it is reused
        // only once the last of those is gone.
        ItemPtr MakeEntry();

    private:
        void Keep(ItemPtr aEntry);
        std::vector<ItemPtr> _entries;
        std::vector<ItemPtr> _spare;
    };

    // Why EventChange was raised.
    enum class Action : int { Pickup = 0, Give = 1, Take = 2, Add = 3, Remove = 4, Clear = 5, Copy = 6 };

    ItemList items;
    bool dropLoot = true;
    float dropInterval = 0.1f;

    platform::Event<Inventory*, Item*> EventPickup;
    platform::Event<Inventory*, Item*> EventGive;
    platform::Event<Inventory*, Item*> EventTake;
    platform::Event<Inventory*, Item*> EventAdd;
    platform::Event<Inventory*, Item*> EventRemove;
    // (inventory, entry or null, old quantity, reason)
    platform::Event<Inventory*, Item*, int, Action> EventChange;
    platform::Event<Inventory*> EventClear;

    static void DeclareFields(platform::Fields<Inventory>& f);

    // Each returns the entry (a shared reference: a removed entry stays readable through it).
    ItemPtr Pickup(ThingPreset* aPreset, int aQuantity);
    ItemPtr Give(ThingPreset* aPreset, int aQuantity, float aChance = 1.0f);
    ItemPtr Add(ThingPreset* aPreset, int aQuantity, float aChance = 1.0f);
    bool Take(ThingPreset* aPreset, int aQuantity);
    bool Take(ThingKind aKind, int aQuantity);
    ItemPtr Remove(ThingPreset* aPreset, int aQuantity);
    void RemoveAt(int aIndex, int aQuantity);
    void Clear();
    Inventory* CopyFrom(const Inventory& aOther);

    Item* GetByPreset(const ThingPreset* aPreset) const;
    bool Contains(const ThingPreset* aPreset) const { return GetByPreset(aPreset) != nullptr; }
    bool Contains(ThingKind aKind) const;
    int GetQuantityBy(ThingKind aKind) const;
    // Counts every entry whose preset has the same kind as aPreset.
    int GetQuantityBy(const ThingPreset* aPreset) const;

    // Advisory: the operations ignore it (a zone locks the receiver while a unit flies to it).
    void Lock() { ++_lockCount; }
    void Unlock() {
        if (_lockCount > 0) --_lockCount;
    }
    bool IsLocked() const { return _lockCount > 0; }

private:
    int IndexOf(const ThingPreset* aPreset) const;
    ItemPtr RemoveEntryAt(int aIndex, int aQuantity);
    int _lockCount = 0;
};

}  // namespace quarrow

// Authored starting content: a list of entries, each { "preset": path, "quantity", "chance", "group" }.
template <>
struct platform::FieldCodec<quarrow::Inventory::ItemList> {
    static std::string Name() { return "vector<Inventory.Item>"; }
    static bool Read(quarrow::Inventory::ItemList& aValue, const Json& aJson, FieldContext& aContext);
    static void Write(const quarrow::Inventory::ItemList& aValue, Json& aOut, FieldContext& aContext);
};

QUARROW_ENUM_NAMES(quarrow::Inventory::Action, {quarrow::Inventory::Action::Pickup, "Pickup"},
                   {quarrow::Inventory::Action::Give, "Give"}, {quarrow::Inventory::Action::Take, "Take"},
                   {quarrow::Inventory::Action::Add, "Add"}, {quarrow::Inventory::Action::Remove, "Remove"},
                   {quarrow::Inventory::Action::Clear, "Clear"}, {quarrow::Inventory::Action::Copy, "Copy"})
