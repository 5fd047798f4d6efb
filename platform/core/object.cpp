#include "platform/core/object.h"

#include <atomic>

#include "platform/core/engine.h"

namespace engine {
namespace {

// Only tells registries apart; no registry state is shared.
std::atomic<uint32_t> g_nextRegistryId{1};

}  // namespace

ObjectRegistry::ObjectRegistry() : id_(g_nextRegistryId.fetch_add(1)) {}

Object* ObjectRegistry::resolve(uint32_t slot, uint32_t generation) const {
    if (slot >= slots_.size()) return nullptr;
    const Slot& s = slots_[slot];
    return s.generation == generation ? s.target : nullptr;
}

Object::Object() {
    Engine* engine = Engine::currentOrNull();
    if (!engine) return;  // made outside any engine (a component as plain values): nothing can refer to it
    registry_ = &engine->objects();
    ObjectRegistry& r = *registry_;
    if (!r.free_.empty()) {
        slot_ = r.free_.back();
        r.free_.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(r.slots_.size());
        r.slots_.push_back(ObjectRegistry::Slot{});
    }
    ObjectRegistry::Slot& s = r.slots_[slot_];
    s.target = this;
    generation_ = s.generation;
    instanceId_ = r.nextInstanceId_++;
}

Object::~Object() {
    markDestroyed();
}

void Object::markDestroyed() {
    if (destroyed_) return;
    destroyed_ = true;
    if (!registry_) return;
    ObjectRegistry& r = *registry_;
    ObjectRegistry::Slot& s = r.slots_[slot_];
    s.target = nullptr;
    if (++s.generation == 0) s.generation = 1;  // 0 means "never set" in a Ref
    r.free_.push_back(slot_);
}

namespace detail {
Object* resolveSlot(uint32_t registry, uint32_t slot, uint32_t generation) {
    const Engine* engine = Engine::currentOrNull();
    if (!engine || engine->objects().id() != registry) return nullptr;
    return engine->objects().resolve(slot, generation);
}
}  // namespace detail

}  // namespace engine
