#pragma once
// Scenes and the build list.
//
// A scene is built by a builder function (code, not data) and owns its root objects. The build list maps a
// build index and a name to a builder; each scene has a path "scenes/build/<name>.scene".
//
// Loading: `loadSceneAsync` builds the scene over a few frames (progress 0 → 0.9) and activates it at the
// start of the first frame after it is built in which `allowSceneActivation` is true; until then progress
// stays at 0.9. Activation runs every object's creation hooks before any of them gets onStart. A single load
// unloads every other scene (objects kept alive stay) and resets the time since the last load; an additive
// load does neither. `unloadScene` is immediate: on return every object of the scene reads as destroyed.
// A builder that throws fails its load (`failed()`, done): nothing it made is activated.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Scene;

using SceneBuilder = std::function<void(Scene&)>;

enum class LoadMode { Single, Additive };

class Scene {
  public:
    Scene(std::string name, std::string path, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    int buildIndex() const { return buildIndex_; }
    // True once activated and until unloaded.
    bool isLoaded() const { return activated_ && !unloaded_; }
    bool activated() const { return activated_; }

    std::vector<GameObject*> rootObjects() const;
    int rootCount() const { return static_cast<int>(roots_.size()); }
    // Finds an object by a '/'-separated path of names from a root.
    GameObject* find(std::string_view path) const;
    // Finds the first object with this name anywhere in the scene (depth-first, inactive included).
    GameObject* findByName(std::string_view name) const;

  private:
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    friend class Engine;
    void activate();
    void destroyAll();

    std::string name_;
    std::string path_;
    int buildIndex_;
    bool activated_ = false;
    bool unloaded_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

// The ordered build list.
class SceneRegistry {
  public:
    struct Entry {
        int buildIndex;
        std::string name;
        std::string path;
        SceneBuilder builder;
    };
    // Adds (or replaces, by name) a scene; the build index is its position in the list.
    void add(std::string name, SceneBuilder builder);
    const Entry* byIndex(int index) const;
    const Entry* byName(std::string_view name) const;
    int count() const { return static_cast<int>(entries_.size()); }
    const std::vector<Entry>& entries() const { return entries_; }
    static std::string pathFor(std::string_view name) {
        return "scenes/build/" + std::string(name) + ".scene";
    }

  private:
    std::vector<Entry> entries_;
};

// The state of one asynchronous load, shared between the caller and the scene manager.
class AsyncLoad {
  public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    bool allowSceneActivation = true;
    const std::string& sceneName() const { return name_; }
    // Called once, after activation.
    std::function<void()> onCompleted;

  private:
    friend class SceneManager;
    std::string name_;
    LoadMode mode_ = LoadMode::Additive;
    const SceneRegistry::Entry* entry_ = nullptr;
    std::unique_ptr<Scene> scene_;  // built, not yet activated
    int framesWaited_ = 0;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
};

class SceneManager {
  public:
    SceneManager();
    ~SceneManager();

    SceneRegistry& registry() { return registry_; }
    const SceneRegistry& registry() const { return registry_; }

    std::shared_ptr<AsyncLoad> loadSceneAsync(int buildIndex, LoadMode mode);
    std::shared_ptr<AsyncLoad> loadSceneAsync(std::string_view name, LoadMode mode);
    // Builds and activates at once (tests and direct starts). Null when the name is unknown or its builder
    // throws (then nothing of the scene is activated).
    Scene* loadScene(std::string_view name, LoadMode mode);
    // Immediate unload: the scene's objects are destroyed (hooks run) before this returns. False when the
    // scene is not loaded.
    bool unloadScene(std::string_view name);

    Scene* activeScene() const { return active_; }
    void setActiveScene(Scene& scene) { active_ = &scene; }
    // The scene objects are built into while a builder runs (else null).
    Scene* sceneBeingBuilt() const { return building_; }
    Scene* sceneByName(std::string_view name) const;
    int sceneCount() const { return static_cast<int>(loaded_.size()); }
    Scene* sceneAt(int index) const;
    // Loaded scenes in load order (the keep-alive scene is not among them).
    std::vector<Scene*> loadedScenes() const;
    // The scene that holds objects kept alive across loads.
    Scene& keepAliveScene() { return *keepAlive_; }
    // Moves a root object into the keep-alive scene.
    void keepAlive(GameObject& object);
    bool hasPendingLoads() const { return !pending_.empty(); }

    // Engine frame step: advances pending loads and activates those that may.
    void update();
    // Destroys everything (engine shutdown).
    void shutdown();
    // Frees the records of scenes unloaded so far (end of frame, after their objects).
    void freeUnloaded() { unloadedScenes_.clear(); }

  private:
    std::unique_ptr<Scene> build(const SceneRegistry::Entry& entry);
    void activateLoaded(std::unique_ptr<Scene> scene, LoadMode mode);
    std::shared_ptr<AsyncLoad> startLoad(const SceneRegistry::Entry* entry, std::string name, LoadMode mode);

    SceneRegistry registry_;
    std::vector<std::unique_ptr<Scene>> loaded_;
    std::vector<std::unique_ptr<Scene>> unloadedScenes_;
    std::unique_ptr<Scene> keepAlive_;
    std::vector<std::shared_ptr<AsyncLoad>> pending_;
    Scene* active_ = nullptr;
    Scene* building_ = nullptr;
};

}  // namespace engine
