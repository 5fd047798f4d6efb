#include "platform/core/object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* target = nullptr;
    uint32_t generation = 1;
};

// Main-thread only, like the rest of the scene model.
struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never handed out
    std::vector<uint32_t> free;
    uint64_t nextInstanceId = 1;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

}  // namespace

Object::Object() {
    Registry& r = registry();
    if (!r.free.empty()) {
        slot_ = r.free.back();
        r.free.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(r.slots.size());
        r.slots.push_back(Slot{});
    }
    Slot& s = r.slots[slot_];
    s.target = this;
    generation_ = s.generation;
    instanceId_ = r.nextInstanceId++;
}

Object::~Object() {
    markDestroyed();
}

void Object::markDestroyed() {
    if (destroyed_) return;
    destroyed_ = true;
    Registry& r = registry();
    Slot& s = r.slots[slot_];
    s.target = nullptr;
    if (++s.generation == 0) s.generation = 1;  // 0 means "never set" in a Ref
    r.free.push_back(slot_);
}

namespace detail {
Object* resolveSlot(uint32_t slot, uint32_t generation) {
    const Registry& r = registry();
    if (slot >= r.slots.size()) return nullptr;
    const Slot& s = r.slots[slot];
    return s.generation == generation ? s.target : nullptr;
}
}  // namespace detail

}  // namespace engine
