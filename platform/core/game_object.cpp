/*
 * Builds, activates and destroys a tree of objects in which each parent, or the scene for a root,
 * owns its children through unique_ptr. Creation and setActive both go through refreshActivation,
 * which compares the wanted state with activeInHierarchy_ and walks the subtree only on a change;
 * that walk is what fires the component hooks. Prefab instances are staged while their builder
 * runs, so hooks wait until the outermost instantiate has finished. Destruction deactivates first,
 * then runs onDestroy and marks everything dead, and last hands the memory to the engine to be
 * freed later.
 */
#include "platform/core/game_object.h"

#include <algorithm>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"

namespace engine {
namespace {

// A scene under construction wins over the active one, so parentless objects made while it is
// being built land in it.
Scene* defaultScene(Engine& e) {
    if (Scene* s = e.scenes().sceneBeingBuilt()) return s;
    return e.scenes().activeScene();
}

}  // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)) {
    auto t = std::unique_ptr<Transform>(new Transform());
    t->owner_ = this;
    // Marked as created up front, so createAndEnable skips onCreate for the Transform and goes
    // straight to the enable step.
    t->created_ = true;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children and components go with their owner; mark them so no Ref survives a direct delete.
    children_.clear();
    components_.clear();
}

GameObject* GameObject::create(std::string name, Transform* parent) {
    Engine& e = Engine::current();
    // A null or already destroyed parent is not an error: the object becomes a root of the default
    // scene instead.
    if (parent && parent->alive()) {
        GameObject* p = parent->gameObject();
        auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
        GameObject* raw = owned.get();
        raw->scene_ = p->scene_;
        raw->parent_ = p;
        raw->staged_ = e.stagingDepth > 0;
        p->children_.push_back(std::move(owned));
        // Runs only after the object is linked into its parent, because activation reads the
        // parent's state and hooks may look at the tree.
        raw->refreshActivation();
        return raw;
    }
    return create(std::move(name), *defaultScene(e));
}

GameObject* GameObject::create(std::string name, Scene& scene) {
    Engine& e = Engine::current();
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = owned.get();
    raw->scene_ = &scene;
    raw->staged_ = e.stagingDepth > 0;
    scene.roots_.push_back(std::move(owned));
    raw->refreshActivation();
    return raw;
}

GameObject* GameObject::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

// Walks one name per "/" part, taking the first living child that matches, active or not. An empty
// path returns this object, and "a/" gives the same as "a". There is no backtracking: with two
// children named "a", "a/b" searches only the first.
GameObject* GameObject::find(std::string_view path) const {
    const GameObject* at = this;
    while (at && !path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& c : at->children_)
            if (c->alive() && c->name_ == part) {
                next = c.get();
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at);
}

// Parent before children. False means that fn asked to stop and ends the whole walk; a skipped
// subtree returns true so that its siblings are still visited.
bool GameObject::visit(bool includeInactive, const std::function<bool(const GameObject&)>& fn) const {
    if (!alive() || (!includeInactive && !activeInHierarchy_)) return true;
    if (!fn(*this)) return false;
    for (size_t i = 0; i < children_.size(); ++i)
        if (!children_[i]->visit(includeInactive, fn)) return false;
    return true;
}

void GameObject::setActive(bool active) {
    if (!alive() || activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActivation();
}

// One level up is enough, since the parent's activeInHierarchy_ already accounts for its own
// ancestors and scene.
bool GameObject::parentChainActive() const {
    if (parent_) return parent_->activeInHierarchy_;
    return scene_ && scene_->activated_ && !scene_->unloaded_;
}

// Does nothing when the state already matches, so it can be called after any change to one of its
// inputs.
void GameObject::refreshActivation() {
    const bool should = alive() && activeSelf_ && !staged_ && parentChainActive();
    if (should && !activeInHierarchy_) {
        activateTree();
    } else if (!should && activeInHierarchy_) {
        deactivateTree();
    }
}

void GameObject::activateTree() {
    // Set before any hook runs: createAndEnable requires it for onEnable, and a component attached
    // from inside a hook is then started by attach itself, as the snapshot below does not contain
    // it.
    activeInHierarchy_ = true;
    // Snapshots: a hook may add, remove or move components and children, or switch this object off again.
    // Memory is freed only at the end of the frame, so the raw pointers stay valid; each is re-checked.
    std::vector<Component*> components;
    components.reserve(components_.size());
    for (const auto& c : components_) components.push_back(c.get());
    for (Component* c : components) {
        if (!activeInHierarchy_) return;
        if (c->alive() && c->owner_ == this) createAndEnable(*c);
    }
    std::vector<GameObject*> children;
    children.reserve(children_.size());
    for (const auto& c : children_) children.push_back(c.get());
    for (GameObject* c : children) {
        if (!activeInHierarchy_) return;
        // A child created by a hook may have activated itself already; the last test keeps it from
        // being walked twice.
        if (c->alive() && c->parent_ == this && c->activeSelf_ && !c->staged_ && !c->activeInHierarchy_)
            c->activateTree();
    }
}

// Unlike activation this has no early exit. Each component still owned here has its scheduled work
// stopped, even if it was disabled and so gets no onDisable.
void GameObject::deactivateTree() {
    activeInHierarchy_ = false;
    std::vector<Component*> components;
    components.reserve(components_.size());
    for (const auto& c : components_) components.push_back(c.get());
    for (Component* c : components) {
        if (!c->alive() || c->owner_ != this) continue;
        disableComponent(*c);
        if (auto* b = dynamic_cast<Behaviour*>(c)) Engine::current().scheduler().stopAllOwnedBy(*b);
    }
    std::vector<GameObject*> children;
    children.reserve(children_.size());
    for (const auto& c : children_) children.push_back(c.get());
    for (GameObject* c : children)
        if (c->alive() && c->parent_ == this && c->activeInHierarchy_) c->deactivateTree();
}

// Brings a component up to date with its object: onCreate once in its life, even when it is
// disabled, then onEnable if it is not already enabled. Both flags are set before their hooks, so
// a hook that leads back here does not fire twice. The state is tested again after onCreate, which
// may have destroyed or disabled the component.
void GameObject::createAndEnable(Component& c) {
    if (!c.alive()) return;
    if (!c.created_) {
        c.created_ = true;
        if (auto* b = dynamic_cast<Behaviour*>(&c)) Engine::current().registerBehaviour(*b);
        c.onCreate();
    }
    if (c.alive() && c.enabled_ && activeInHierarchy_ && !c.enableNotified_) {
        c.enableNotified_ = true;
        c.onEnable();
    }
}

// enableNotified_ pairs the hooks: onDisable runs only after a matching onEnable, and repeated
// calls do nothing.
void GameObject::disableComponent(Component& c) {
    if (c.enableNotified_) {
        c.enableNotified_ = false;
        c.onDisable();
    }
}

// Takes ownership. On an inactive or staged object the hooks wait until activateTree reaches the
// component.
void GameObject::attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner_ = this;
    components_.push_back(std::move(component));
    if (activeInHierarchy_) createAndEnable(*raw);
}

// Children go before their parent's components, so a parent's onDestroy runs after those of its
// children. Nothing is freed or unlinked here; objects are only marked dead.
void GameObject::destroyTree() {
    Engine& e = Engine::current();
    std::vector<GameObject*> children;
    for (const auto& c : children_) children.push_back(c.get());
    for (GameObject* c : children)
        if (c->alive()) c->destroyTree();
    std::vector<Component*> components;
    for (const auto& c : components_) components.push_back(c.get());
    for (Component* cp : components) {
        Component& c = *cp;
        if (!c.alive()) continue;
        // A component whose object was never active got no onCreate, so it gets no onDestroy
        // either.
        if (c.created_) c.onDestroy();
        if (auto* b = dynamic_cast<Behaviour*>(&c)) {
            e.scheduler().stopAllOwnedBy(*b);
            e.unregisterBehaviour(*b);
        }
        c.markDestroyed();
    }
    markDestroyed();
}

void GameObject::unstageTree() {
    staged_ = false;
    for (const auto& c : children_) c->unstageTree();
}

// Each object keeps its own scene pointer, so a move between scenes has to update the whole
// subtree.
void GameObject::setSceneTree(Scene* scene) {
    scene_ = scene;
    for (const auto& c : children_) c->setSceneTree(scene);
}

// Removes this object from its owner's list and passes ownership to the caller, who must keep the
// result or the object is freed. parent_ and scene_ stay as they were; null means it was not in
// the list.
std::unique_ptr<GameObject> GameObject::detachOwned() {
    auto& from = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == this; });
    if (it == from.end()) return nullptr;
    auto owned = std::move(*it);
    from.erase(it);
    return owned;
}

GameObject* instantiate(const Prefab& prefab, Transform* parent) {
    if (!prefab) {
        log::error("instantiate: the prefab has no builder");
        return nullptr;
    }
    Engine& e = Engine::current();
    // While the depth is above zero, new objects are staged and stay inactive, so the builder can
    // finish the tree before any hook sees it.
    ++e.stagingDepth;
    GameObject* root = nullptr;
    try {
        root = prefab(parent);
    } catch (...) {
        // Restores the depth on failure too; otherwise every later object would stay staged.
        --e.stagingDepth;
        throw;
    }
    --e.stagingDepth;
    if (!root) return nullptr;
    root->prefab_ = std::make_shared<const Prefab>(prefab);
    // Only the outermost call releases the tree. A prefab built inside another goes from depth 2
    // back to 1 and stays staged; the outer call reaches 0 and unstages both together.
    if (e.stagingDepth == 0) {
        root->unstageTree();
        root->refreshActivation();
    }
    return root;
}

GameObject* instantiate(const GameObject& original, Transform* parent) {
    if (!original.prefab()) {
        log::error("instantiate: '" + original.name() +
                   "' was not made from a prefab, so it cannot be copied");
        return nullptr;
    }
    // Runs the original's builder again, so changes made to the original since then are not
    // carried over. The builder is copied first, so it does not depend on the original staying
    // alive.
    const Prefab prefab = *original.prefab();
    return instantiate(prefab, parent);
}

void destroy(GameObject* object) {
    if (!object || !object->alive()) return;
    Engine& e = Engine::current();
    // Done for the whole tree first, so onDisable hooks run while its objects are still alive,
    // ahead of the onDestroy calls.
    if (object->activeInHierarchy_) object->deactivateTree();
    object->destroyTree();
    // Buried rather than freed, since a hook of this very object may be what called destroy.
    if (auto owned = object->detachOwned()) e.bury(std::move(owned));
}

void destroy(Component* component) {
    if (!component || !component->alive()) return;
    GameObject* owner = component->gameObject();
    // Each object relies on its Transform for its whole life, so it goes only with the object.
    if (dynamic_cast<Transform*>(component)) {
        log::error("destroy: the Transform of '" + component->name() + "' cannot be destroyed alone");
        return;
    }
    Engine& e = Engine::current();
    // Same order as for a whole object: onDisable, onDestroy, stop scheduled work, mark dead, then
    // unlink and bury.
    if (owner) owner->disableComponent(*component);
    if (component->created_) component->onDestroy();
    if (auto* b = dynamic_cast<Behaviour*>(component)) {
        e.scheduler().stopAllOwnedBy(*b);
        e.unregisterBehaviour(*b);
    }
    component->markDestroyed();
    if (!owner) return;
    auto& list = owner->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == component; });
    if (it != list.end()) {
        auto owned = std::move(*it);
        list.erase(it);
        e.bury(std::move(owned));
    }
}

}  // namespace engine
