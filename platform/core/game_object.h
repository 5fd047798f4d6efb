#pragma once
// GameObject: a named node of a scene with a Transform, components and child objects, all owned by it.
//
// Active flag: an object is active in the hierarchy when it, all its parents and its scene are active.
// Becoming active runs onCreate (first time) and onEnable of its components, then of its active children,
// synchronously. Destroying an object makes every Ref to it and to its components empty at once, removes
// it from its parent at once, and frees the memory at the end of the frame.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {

class Scene;
class Transform;
class GameObject;

// A prefab is the builder function that makes an object (and its children) under a parent.
using Prefab = std::function<GameObject*(Transform* parent)>;

class GameObject final : public Object {
  public:
    // Makes a new object. With a parent it joins the parent's scene; without, it becomes a root of the scene
    // being built (inside a scene builder) or else of the active scene.
    static GameObject* create(std::string name, Transform* parent = nullptr);
    // Makes a new root object in the given scene.
    static GameObject* create(std::string name, Scene& scene);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    // Adds a component; on an active object its onCreate and onEnable run before this returns.
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        attach(std::move(owned));
        return raw;
    }
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && t->alive()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && t->alive()) out.push_back(t);
        return out;
    }
    // Depth-first, this object first; inactive objects only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        visit(includeInactive, [&](const GameObject& g) {
            if (!found) found = g.getComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        visit(includeInactive, [&](const GameObject& g) {
            for (T* t : g.getComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    // This object first, then its parents.
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent())
            if (T* t = g->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Hierarchy (Transform offers the same with world-pose handling).
    GameObject* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* child(int index) const;
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    // Finds a descendant by a path of names separated by '/'.
    GameObject* find(std::string_view path) const;

    // The builder that made this object, if it was instantiated from a prefab.
    const Prefab* prefab() const { return prefab_ ? prefab_.get() : nullptr; }

    // Calls `fn` on this object and its descendants, depth-first; `fn` returns false to stop.
    bool visit(bool includeInactive, const std::function<bool(const GameObject&)>& fn) const;

  private:
    friend class Transform;
    friend class Scene;
    friend class SceneManager;
    friend class Engine;
    friend GameObject* instantiate(const Prefab&, Transform*);
    friend void destroy(GameObject*);
    friend void destroy(Component*);

    explicit GameObject(std::string name);
    void attach(std::unique_ptr<Component> component);
    bool parentChainActive() const;  // parent (or scene) active in hierarchy
    void refreshActivation();        // recompute after a change of parent, flag or scene state
    void activateTree();
    void deactivateTree();
    void createAndEnable(Component& c);
    void disableComponent(Component& c);
    void destroyTree();
    void unstageTree();
    void setSceneTree(Scene* scene);
    // Removes this object from its parent's children or its scene's roots and hands back ownership.
    std::unique_ptr<GameObject> detachOwned();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::shared_ptr<const Prefab> prefab_;
    bool staged_ = false;  // being built by a prefab or scene builder: hooks wait until it is finished
};

// Makes a copy of a prefab under `parent` (or in the active scene); hooks run once the builder has finished
// setting every field.
GameObject* instantiate(const Prefab& prefab, Transform* parent = nullptr);
// Makes another copy of the prefab that made `original` (a pool's "copy of the first element").
// Logs an error and returns null when `original` was not made from a prefab.
GameObject* instantiate(const GameObject& original, Transform* parent);

// Destroys an object with its children and components (hooks run, refs empty at once, freed at frame end).
void destroy(GameObject* object);
// Destroys one component (never the Transform).
void destroy(Component* component);

}  // namespace engine
