#pragma once
// The one live instance of T in the current engine, for a game's one-instance components: declared as a
// static member (`static engine::InstanceRef<DataManager> Instance;`), it reads and assigns like a Ref<T>,
// but each engine keeps its own, so a fresh engine starts without one and two engines never see each
// other's. With no engine running it reads as empty and ignores assignments.
#include "platform/core/engine.h"
#include "platform/core/object.h"

namespace engine {

template <class T>
class InstanceRef {
  public:
    T* get() const {
        const Ref<T>* held = slot();
        return held ? held->get() : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    operator Ref<T>() const { return get(); }  // NOLINT: implicit on purpose, like copying a Ref

    InstanceRef& operator=(T* target) {
        if (Ref<T>* held = slot()) *held = target;
        return *this;
    }
    void reset() {
        if (Ref<T>* held = slot()) held->reset();
    }

    friend bool operator==(const InstanceRef& a, const T* b) { return a.get() == b; }

  private:
    struct Slot {
        Ref<T> instance;
    };
    static Ref<T>* slot() {
        Engine* engine = Engine::currentOrNull();
        return engine ? &engine->local<Slot>().instance : nullptr;
    }
};

}  // namespace engine
