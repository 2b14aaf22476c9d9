/*
 * Gives each Object a slot in a shared table and recycles freed slots through a linked list
 * threaded through the table itself. A handle is a slot index plus the generation it had when the
 * object was made; destruction raises the generation, so old handles stop matching.
 */
#include "platform/core/object.h"

#include <cassert>
#include <vector>

namespace platform {
namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
    // Index of the next free slot; UINT32_MAX ends the list.
    uint32_t nextFree = UINT32_MAX;
};
struct HandleTable {
    std::vector<Slot> slots;
    uint32_t freeHead = UINT32_MAX;
    uint32_t live = 0;
    HandleTable() { slots.reserve(4096); }
};
HandleTable& Table() {
    static HandleTable table;
    return table;
}
}  // namespace

Object::Object() {
    HandleTable& t = Table();
    if (t.freeHead != UINT32_MAX) {
        _handleIndex = t.freeHead;
        t.freeHead = t.slots[_handleIndex].nextFree;
    } else {
        _handleIndex = static_cast<uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    Slot& s = t.slots[_handleIndex];
    s.object = this;
    s.nextFree = UINT32_MAX;
    _handleGeneration = s.generation;
    ++t.live;
}

Object::~Object() {
    HandleTable& t = Table();
    Slot& s = t.slots[_handleIndex];
    assert(s.object == this && "handle table corrupted: an object's slot names another object");
    s.object = nullptr;
    // Generation 0 is never handed out, so a default Ref can never match a slot.
    if (++s.generation == 0) s.generation = 1;
    // The last slot freed is the first reused: free slot 5 at generation 1, and the next object
    // gets index 5, generation 2.
    s.nextFree = t.freeHead;
    t.freeHead = _handleIndex;
    --t.live;
}

// A freed slot already carries its next generation, so a matching number alone is not enough and
// the pointer is checked too.
bool Object::IsAlive(uint32_t aIndex, uint32_t aGeneration) {
    const HandleTable& t = Table();
    return aIndex < t.slots.size() && t.slots[aIndex].generation == aGeneration &&
           t.slots[aIndex].object != nullptr;
}

uint32_t Object::LiveCount() { return Table().live; }

void Object::ReserveHandles(uint32_t aCapacity) { Table().slots.reserve(aCapacity); }

}  // namespace platform
