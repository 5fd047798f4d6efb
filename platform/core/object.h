#pragma once
// Identity and liveness of everything that lives in a scene (objects and their components).
//
// Each live Object owns a slot in its engine's registry: a slot index plus a generation, like a handle. A
// `Ref<T>` remembers both (and which registry) and reads as empty as soon as the target is destroyed (the
// generation moves on), even though the memory itself is only freed at the end of the frame; it also reads
// as empty under any other engine than its target's. This is the only way game code keeps a reference to
// something it does not own.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Object;

// The slots of one engine's objects. Main-thread only, like the rest of the scene model.
class ObjectRegistry {
  public:
    ObjectRegistry();
    ObjectRegistry(const ObjectRegistry&) = delete;
    ObjectRegistry& operator=(const ObjectRegistry&) = delete;

    // Never the same for two registries of one process.
    uint32_t id() const { return id_; }
    // The live object in `slot`, or null when the generation no longer matches.
    Object* resolve(uint32_t slot, uint32_t generation) const;

  private:
    friend class Object;
    struct Slot {
        Object* target = nullptr;
        uint32_t generation = 1;
    };
    uint32_t id_;
    std::vector<Slot> slots_{Slot{}};  // slot 0 is never handed out
    std::vector<uint32_t> free_;
    uint64_t nextInstanceId_ = 1;
};

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // False from the moment the object is destroyed (before its memory is freed).
    bool alive() const { return !destroyed_; }
    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }
    // 0 for an object made while no engine ran (no Ref can hold it).
    uint32_t registryId() const { return registry_ ? registry_->id() : 0; }
    // A number unique to this object for the whole run of its engine (never reused).
    uint64_t instanceId() const { return instanceId_; }

    // Makes every Ref to this object read empty. Engine internal: called once by the destroy path.
    void markDestroyed();

  private:
    ObjectRegistry* registry_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
    uint64_t instanceId_ = 0;
    bool destroyed_ = false;
};

namespace detail {
// Resolves a slot of registry `registry` to its live object, or null when the generation no longer
// matches or the current engine is not the registry's.
Object* resolveSlot(uint32_t registry, uint32_t slot, uint32_t generation);
}  // namespace detail

// Weak handle to an Object (or a subclass). `if (ref)` is the liveness test.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {  // NOLINT: implicit on purpose, like assigning a reference field
        if (target && target->alive() && target->registryId() != 0) {
            registry_ = target->registryId();
            slot_ = target->slot();
            generation_ = target->generation();
        }
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const {
        if (generation_ == 0) return nullptr;
        return static_cast<T*>(detail::resolveSlot(registry_, slot_, generation_));
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    void reset() { registry_ = slot_ = generation_ = 0; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  private:
    uint32_t registry_ = 0;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
