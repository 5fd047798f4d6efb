#pragma once
// A Component is a piece of behaviour or data attached to one GameObject, which owns it.
//
// Lifecycle, in the order the engine calls it (all on the main thread):
//   onCreate   once, synchronously, when the owner first becomes active in a live scene (scene activation,
//              instantiation, addComponent on an active object, or the first setActive(true))
//   onEnable   every time the component becomes active and enabled (after onCreate the first time)
//   onDisable  every time it stops being active and enabled (deactivation, disabling, destruction)
//   onDestroy  once, when it is destroyed, if onCreate ran
// Behaviours add the per-frame hooks (see behaviour.h).
#include <string>

#include "platform/core/object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
  public:
    ~Component() override;

    GameObject* gameObject() const { return owner_; }
    Transform* transform() const;
    // The owner's name, for logs.
    const std::string& name() const;

    // Enabled flag. A disabled component gets no per-frame hooks; its object stays as it is.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // True when enabled, created and the owner is active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool created() const { return created_; }

    // Lifecycle hooks (see the top of this file).
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

  protected:
    Component() = default;

  private:
    friend class GameObject;
    friend class Engine;
    friend void destroy(Component*);
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool enableNotified_ = false;  // onEnable has run without a matching onDisable
};

}  // namespace engine
