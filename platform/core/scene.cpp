/*
 * Builds scenes from registered builder functions, activates them, and tears them down again. A
 * scene passes from build() through activateLoaded() into loaded_, and on unload its emptied
 * record is parked in unloadedScenes_ until freeUnloaded(). Asynchronous loads wait in pending_
 * and move forward only when update() runs, while loadScene() does the same work at once. Hooks,
 * builders and callbacks can call back into the manager at many points, so the loops and the order
 * of state changes here allow for lists that change under them.
 */
#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"

namespace engine {

// ---- Scene ----

Scene::Scene(std::string name, std::string path, int buildIndex)
    : name_(std::move(name)), path_(std::move(path)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> out;
    for (const auto& r : roots_)
        if (r->alive()) out.push_back(r.get());
    return out;
}

// Splits off the first name and tries each live root that bears it. For "a/b/c" a root "a" without
// "b/c" does not end the search, as a later root "a" may hold it.
GameObject* Scene::find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& r : roots_) {
        if (!r->alive() || r->name() != first) continue;
        if (slash == std::string_view::npos) return r.get();
        if (GameObject* g = r->find(path.substr(slash + 1))) return g;
    }
    return nullptr;
}

GameObject* Scene::findByName(std::string_view name) const {
    const GameObject* found = nullptr;
    for (const auto& r : roots_) {
        r->visit(true, [&](const GameObject& g) {
            if (g.name() == name) found = &g;
            return found == nullptr;
        });
        // Stops at the first root that yields a match, so root order decides between duplicate
        // names.
        if (found) break;
    }
    return const_cast<GameObject*>(found);
}

void Scene::activate() {
    // Set before any hook runs, so isLoaded() already reads true inside the hooks.
    activated_ = true;
    // A snapshot: a creation hook may move a root away (kept alive) or destroy it.
    std::vector<GameObject*> roots;
    roots.reserve(roots_.size());
    for (const auto& r : roots_) roots.push_back(r.get());
    for (GameObject* r : roots)
        if (r->alive() && r->scene() == this && !r->parent()) r->refreshActivation();
}

void Scene::destroyAll() {
    // Set first, so hooks that run during the teardown already see the scene as not loaded.
    unloaded_ = true;
    while (!roots_.empty()) {
        const size_t before = roots_.size();
        destroy(roots_.back().get());
        if (roots_.size() == before) roots_.pop_back();  // already dead: drop it
    }
}

// ---- SceneRegistry ----

void SceneRegistry::add(std::string name, SceneBuilder builder) {
    // Replacing by name swaps only the builder and keeps the index and path. A new name can
    // reallocate entries_ and invalidate Entry pointers, including those held by pending loads, so
    // register scenes before starting loads.
    for (auto& e : entries_) {
        if (e.name == name) {
            e.builder = std::move(builder);
            return;
        }
    }
    const int index = static_cast<int>(entries_.size());
    // Computed first, because the next line moves name away.
    std::string path = pathFor(name);
    entries_.push_back(Entry{index, std::move(name), std::move(path), std::move(builder)});
}

const SceneRegistry::Entry* SceneRegistry::byIndex(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return &entries_[static_cast<size_t>(index)];
}

const SceneRegistry::Entry* SceneRegistry::byName(std::string_view name) const {
    for (const auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

// ---- SceneManager ----

namespace {
// Frames a load takes before its scene is built (so a loading bar moves).
constexpr int kLoadFrames = 3;
}  // namespace

SceneManager::SceneManager() {
    // Held outside loaded_, so a single load never unloads it; index -1 matches no build list
    // entry.
    keepAlive_ = std::make_unique<Scene>("DontDestroyOnLoad", "", -1);
    keepAlive_->activated_ = true;
    // Objects made before any scene is loaded (tests, tools) live in an untitled scene.
    auto untitled = std::make_unique<Scene>("Untitled", "", -1);
    untitled->activated_ = true;
    active_ = untitled.get();
    loaded_.push_back(std::move(untitled));
}

SceneManager::~SceneManager() = default;

std::shared_ptr<AsyncLoad> SceneManager::startLoad(const SceneRegistry::Entry* entry, std::string name,
                                                   LoadMode mode) {
    auto load = std::make_shared<AsyncLoad>();
    load->name_ = std::move(name);
    load->mode_ = mode;
    load->entry_ = entry;
    // An unknown scene still yields a load object, already done and failed, so callers can poll it
    // without a null check. It never enters pending_, so onCompleted is not called.
    if (!entry) {
        log::error("scene '" + load->name_ + "' is not in the build list");
        load->failed_ = true;
        load->done_ = true;
        return load;
    }
    pending_.push_back(load);
    return load;
}

std::shared_ptr<AsyncLoad> SceneManager::loadSceneAsync(int buildIndex, LoadMode mode) {
    const auto* entry = registry_.byIndex(buildIndex);
    // An unknown index such as 7 is reported as "#7".
    return startLoad(entry, entry ? entry->name : "#" + std::to_string(buildIndex), mode);
}

std::shared_ptr<AsyncLoad> SceneManager::loadSceneAsync(std::string_view name, LoadMode mode) {
    return startLoad(registry_.byName(name), std::string(name), mode);
}

Scene* SceneManager::loadScene(std::string_view name, LoadMode mode) {
    const auto* entry = registry_.byName(name);
    if (!entry) {
        log::error("scene '" + std::string(name) + "' is not in the build list");
        return nullptr;
    }
    auto scene = build(*entry);
    if (!scene) return nullptr;
    Scene* raw = scene.get();
    activateLoaded(std::move(scene), mode);
    return raw;
}

std::unique_ptr<Scene> SceneManager::build(const SceneRegistry::Entry& entry) {
    auto scene = std::make_unique<Scene>(entry.name, entry.path, entry.buildIndex);
    // Saved and restored because a builder may itself load a scene, which nests another build
    // inside this one.
    Scene* previous = building_;
    building_ = scene.get();
    std::string failure;
    try {
        // An entry with no builder gives an empty scene rather than a failure.
        if (entry.builder) entry.builder(*scene);
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "an exception that is not a std::exception";
    }
    building_ = previous;
    if (failure.empty()) return scene;
    // Nothing of a half-built scene is activated: its objects go (no hooks ran for them) and the load fails.
    log::error("building scene '" + entry.name + "' failed: " + failure + "; the load fails");
    scene->destroyAll();
    unloadedScenes_.push_back(std::move(scene));
    return nullptr;
}

void SceneManager::activateLoaded(std::unique_ptr<Scene> scene, LoadMode mode) {
    Engine& e = Engine::current();
    // The old scenes must go before the new one joins loaded_, or this loop would unload it as
    // well.
    if (mode == LoadMode::Single) {
        // Every other scene goes; objects kept alive live in their own scene and stay.
        while (!loaded_.empty()) unloadScene(loaded_.back()->name());
        e.clock().levelLoadTime = e.clock().time;
    }
    Scene* raw = scene.get();
    loaded_.push_back(std::move(scene));
    // An additive load takes over as active scene only when there is none.
    if (mode == LoadMode::Single || !active_) active_ = raw;
    // Runs last, so creation hooks already find the scene in loaded_ and, for a single load, as
    // the active one.
    raw->activate();
}

// With duplicate names the first one loaded goes.
bool SceneManager::unloadScene(std::string_view name) {
    auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](const auto& s) { return s->name() == name; });
    if (it == loaded_.end()) return false;
    Engine& e = Engine::current();
    Scene* scene = it->get();
    // Told before the teardown, while the scene still has its objects.
    e.notifySceneUnloading(*scene);
    scene->destroyAll();
    // Ownership of the (now empty) scene moves out of the list; the objects are already buried.
    auto owned = std::move(
        *std::find_if(loaded_.begin(), loaded_.end(), [&](const auto& s) { return s.get() == scene; }));
    std::erase_if(loaded_, [](const auto& s) { return !s; });
    // The oldest scene still loaded takes over, or none when the list is empty.
    if (active_ == scene) active_ = loaded_.empty() ? nullptr : loaded_.front().get();
    // A scene is a small record; keeping its memory until shutdown is simpler than tracking refs to it.
    unloadedScenes_.push_back(std::move(owned));
    return true;
}

Scene* SceneManager::sceneByName(std::string_view name) const {
    for (const auto& s : loaded_)
        if (s->name() == name) return s.get();
    return nullptr;
}

Scene* SceneManager::sceneAt(int index) const {
    if (index < 0 || index >= sceneCount()) return nullptr;
    return loaded_[static_cast<size_t>(index)].get();
}

std::vector<Scene*> SceneManager::loadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& s : loaded_) out.push_back(s.get());
    return out;
}

void SceneManager::keepAlive(GameObject& object) {
    if (object.scene() == keepAlive_.get()) return;
    if (object.parent()) {
        log::warn("keepAlive: '" + object.name() + "' is not a root object; it is moved to the top first");
        object.transform()->setParent(nullptr, true);
    }
    auto owned = object.detachOwned();
    if (!owned) return;
    object.setSceneTree(keepAlive_.get());
    keepAlive_->roots_.push_back(std::move(owned));
    // The keep-alive scene is already activated, so an object taken from a scene still being built
    // needs its activation looked at again.
    object.refreshActivation();
}

void SceneManager::update() {
    // A load that finishes activates the same frame its scene is built, if it may.
    for (size_t i = 0; i < pending_.size(); ++i) {
        // Copies the shared pointer and walks by index, because a hook or onCompleted may start
        // another load and reallocate pending_. Loads added that way are reached in this same
        // pass.
        auto load = pending_[i];
        if (!load->scene_) {
            ++load->framesWaited_;
            if (load->framesWaited_ < kLoadFrames) {
                // With three load frames the first update gives 0.3 and the second 0.6; the third
                // builds the scene.
                load->progress_ = 0.9f * static_cast<float>(load->framesWaited_) / kLoadFrames;
                continue;
            }
            load->scene_ = build(*load->entry_);
            if (!load->scene_) {
                load->failed_ = true;
                load->done_ = true;
                // Only empties the slot, so the indexes of this loop hold; the null slots are
                // erased after it. A failed load ends here without calling onCompleted.
                pending_[i].reset();
                continue;
            }
            load->progress_ = 0.9f;
        }
        // The built scene stays in the load, so later updates skip the build and just test this
        // flag again.
        if (!load->allowSceneActivation) continue;
        activateLoaded(std::move(load->scene_), load->mode_);
        load->progress_ = 1.0f;
        load->done_ = true;
        pending_[i].reset();
        // Called after done_ is set and the slot is emptied, so the callback sees a finished load
        // and may start the next one.
        if (load->onCompleted) load->onCompleted();
    }
    std::erase_if(pending_, [](const auto& p) { return !p; });
}

void SceneManager::shutdown() {
    // Dropped first so that no waiting load can activate later. The keep-alive scene goes last, so
    // its objects outlast those of the loaded scenes.
    pending_.clear();
    while (!loaded_.empty()) unloadScene(loaded_.back()->name());
    keepAlive_->destroyAll();
}

}  // namespace engine
