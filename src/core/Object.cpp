#include "core/Object.h"

namespace mischief {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

// Single-threaded by design: the whole game runs on one thread.
struct ObjectTable {
    std::vector<Slot> slots{1};
    std::vector<uint32_t> freeList;
};

ObjectTable& table() {
    static ObjectTable t;
    return t;
}

}  // namespace

Object::Object() {
    ObjectTable& t = table();
    uint32_t index;
    if (!t.freeList.empty()) {
        index = t.freeList.back();
        t.freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    t.slots[index].object = this;
    id_ = {index, t.slots[index].generation};
}

Object::~Object() {
    ObjectTable& t = table();
    Slot& s = t.slots[id_.index];
    s.object = nullptr;
    ++s.generation;
    t.freeList.push_back(id_.index);
    ++destructions_;
}

Object* Object::resolve(ObjectId id) {
    if (!id) return nullptr;
    const ObjectTable& t = table();
    if (id.index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
}

}  // namespace mischief
