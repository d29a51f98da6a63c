#include "platform/Object.h"

#include <vector>

namespace wb {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

// Slot 0 stays empty so a default handle never resolves.
struct HandleTable {
    std::vector<Slot> slots{1};
    std::vector<uint32_t> free;
};

// Never destroyed, so an object that outlives static destruction still unregisters safely.
HandleTable& Table() {
    static HandleTable* table = new HandleTable;
    return *table;
}

}  // namespace

Object::Object() {
    HandleTable& table = Table();
    uint32_t slot;
    if (!table.free.empty()) {
        slot = table.free.back();
        table.free.pop_back();
    } else {
        slot = static_cast<uint32_t>(table.slots.size());
        table.slots.emplace_back();
    }
    table.slots[slot].object = this;
    handle_ = {slot, table.slots[slot].generation};
}

Object::~Object() {
    Slot& slot = Table().slots[handle_.slot];
    slot.object = nullptr;
    ++slot.generation;
    Table().free.push_back(handle_.slot);
}

Object* Object::Resolve(HandleId id) {
    const HandleTable& table = Table();
    if (id.slot == 0 || id.slot >= table.slots.size()) return nullptr;
    const Slot& slot = table.slots[id.slot];
    return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace wb
