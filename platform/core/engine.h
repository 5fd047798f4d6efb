#pragma once
// The Engine owns every subsystem of one run: clock, random, scenes, input, stored settings, the scheduler
// of sequences and delayed calls, and the modules added as Systems (physics, animation, render, audio...).
// Static facades (Time, Random, Input, ...) reach the current engine; a test makes a fresh one.
//
// While the app is in the background (see inBackground) a frame only hears the app events that may bring it
// back: game time, hooks and systems stand still.
//
// One frame, always in this order:
//   1. scene loads advance; built scenes whose activation is allowed are activated (creation hooks)
//   2. fixed steps at 0.02 s of game time, 0..n per frame: onFixedUpdate, then each System::fixedStep
//      (physics steps and reports contacts there)
//   3. input: due events applied; presses go to the interface, then to the world (onTap)
//   4. onStart of behaviours that have not had it
//   5. onUpdate
//   6. delayed calls due, then sequences due
//   7. System::animate (by the system order below: navigation, animation state machines, tweens...)
//   8. onLateUpdate, then System::lateUpdate
//   9. System::render
//  10. end-of-frame waits
//  11. deferred destruction (memory of objects destroyed this frame is freed)
// Between objects, hooks run in activation order. Between systems, each phase runs them in this order
// (`System::order()`, lowest first; a system of the game takes its place relative to these):
namespace engine::system_order {
inline constexpr int kPhysics = -100;          // fixedStep: the simulation steps, then reports its contacts
inline constexpr int kNavigation = -50;        // animate: the crowd moves the agents, before animation
inline constexpr int kAudio = 0;               // lateUpdate: every voice's time, on the unscaled frame time
inline constexpr int kAnimation = 10;          // animate: animation state machines
inline constexpr int kTweens = 100;            // animate: tweens, after the state machines
inline constexpr int kInterface = 900;         // render: fills the interface draw list before it is drawn
inline constexpr int kRender = 1000;           // animate: particle bursts; lateUpdate: trails; render
inline constexpr int kOutsideServices = 1100;  // lateUpdate: the services' due events, after everything else
}  // namespace engine::system_order
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/frame_stats.h"
#include "platform/core/input.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/scheduler.h"
#include "platform/core/time.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
class Settings;

// A module that takes part in the frame. Lower `order()` runs first within a phase (see system_order).
class System {
  public:
    virtual ~System() = default;
    virtual int order() const { return 0; }
    virtual void fixedStep(float /*dt*/) {}
    virtual void animate(float /*dt*/) {}
    virtual void lateUpdate() {}
    virtual void render() {}
    // Just before a scene's objects are destroyed by an unload.
    virtual void sceneUnloading(Scene& /*scene*/) {}
    // The app went to the background (true) or came back (false).
    virtual void backgroundChanged(bool /*inBackground*/) {}
    virtual void shutdown() {}
};

struct EngineConfig {
    bool headless = true;
    // 0: each frame advances by the time measured since the previous one (windowed runs), capped at
    // Clock::kMaxFrameTime.
    double fixedFrameTime = 1.0 / 60.0;
    // The wall clock in seconds (any origin); empty: the system's steady clock. Tests give a fake one.
    std::function<double()> wallClock;
    uint64_t seed = 1;
    std::filesystem::path dataDir;  // empty: no stored settings file (in memory)
    int screenWidth = 1080;
    int screenHeight = 1920;
    bool offline = false;
};

class Engine {
  public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this run (the most recently made one that still exists).
    static Engine& current();
    static Engine* currentOrNull();

    const EngineConfig& config() const { return config_; }
    // Switches to headless running on a fixed frame time (a windowed run that found no display).
    void setHeadless(bool headless, double fixedFrameTime) {
        config_.headless = headless;
        config_.fixedFrameTime = fixedFrameTime;
    }
    Clock& clock() { return clock_; }
    RandomGenerator& random() { return random_; }
    SceneManager& scenes() { return scenes_; }
    InputSystem& input() { return input_; }
    Scheduler& scheduler() { return scheduler_; }
    // The slots of this engine's objects (what a Ref resolves through).
    ObjectRegistry& objects() { return objects_; }
    const ObjectRegistry& objects() const { return objects_; }
    // The stored settings of `config().dataDir` (platform/storage opens them on first use).
    Settings& settings();

    // State a module keeps per engine (the game's run options, its singletons, warn-once flags...): made
    // value-initialised on first use, destroyed with the engine after its scenes. Two engines never share it,
    // and a fresh engine starts without any.
    template <class T>
    T& local() {
        auto& slot = locals_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }
    // True the first time this engine is asked about `key` (log::firstOccurrence: once-per-run warnings).
    // Any thread may ask; past 1024 keys everything reads as already reported.
    bool firstReport(std::string_view key);
    // Runs `flush` whenever the engine makes its durable state safe (quit, pause, flushSettings).
    void addFlushHook(std::function<bool()> flush) { flushHooks_.push_back(std::move(flush)); }

    // Runs one frame of `frameSeconds`; when negative, of the fixed frame time, or with a measured frame
    // time (fixedFrameTime 0) of the wall time since the previous frame.
    void frame(double frameSeconds = -1);
    // Draws the current state again without advancing anything (a window uncovered while the game stands
    // still in the background).
    void redraw();
    // Runs frames until `predicate` is true or `maxFrames` have run; true when the predicate held.
    bool runUntil(const std::function<bool()>& predicate, int maxFrames);

    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // App events, broadcast to every live behaviour. A pause (true) also flushes the stored settings.
    void sendFocus(bool hasFocus);
    void sendPause(bool paused);

    // The app's place, as its focus and pause events tell it (the window's, or an input script's). A focus
    // event is the app leaving the foreground or coming back, as a phone app does: losing focus sends the
    // focus event and then a pause; regaining it ends the pause and then sends the focus event. A pause event
    // alone pauses or resumes. Events that change nothing (the first focus of a launch) reach no one.
    // True when the event sent the game to the background or brought it back.
    bool applyAppEvent(const InputEvent& event);
    // Unfocused or paused: game time stands still.
    bool inBackground() const { return !appFocused_ || appPaused_; }

    // The wall time of the frames run so far.
    const FrameStats& frameStats() const { return frameStats_; }

    // Screen size in pixels (the window's drawable size, or the headless canvas).
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void setScreenSize(int width, int height);
    void setCanvasMapping(std::function<Vec2(Vec2)> toScreen, std::function<Vec2(Vec2)> toCanvas);
    Vec2 canvasToScreen(Vec2 canvas) const;
    Vec2 screenToCanvas(Vec2 screen) const;

    bool offline() const { return offline_; }
    void setOffline(bool offline) { offline_ = offline; }

    // Systems (modules). The engine owns them; `system<T>()` finds one by type, or null.
    template <class T>
    T* system() const {
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    template <class T, class... Args>
    T* addSystem(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        insertSystem(std::move(owned));
        return raw;
    }
    // The system of type T, made (default-constructed) on first use: modules whose null form needs no
    // set-up are created lazily, so a test or a scene that uses them just works.
    template <class T>
    T& ensureSystem() {
        if (T* found = system<T>()) return *found;
        return *addSystem<T>();
    }
    const std::vector<std::unique_ptr<System>>& systems() const { return systems_; }

    // Live behaviours in activation order (destroyed ones are skipped by every pass).
    const std::vector<Behaviour*>& behaviours() const { return behaviours_; }

    // Called by the scene model.
    void registerBehaviour(Behaviour& b);
    void unregisterBehaviour(Behaviour& b);
    void bury(std::unique_ptr<GameObject> object);
    void bury(std::unique_ptr<Component> component);
    void notifySceneUnloading(Scene& scene);
    int stagingDepth = 0;  // >0 while a prefab or scene builder runs

    // Frees every object destroyed so far (end of frame; also at shutdown).
    void freeDestroyed();
    // Flushes the stored settings (every flush hook), logging a failure. Called on quit and pause too.
    bool flushSettings();

  private:
    void insertSystem(std::unique_ptr<System> system);
    void runStarts();
    void compactBehaviours();

    EngineConfig config_;
    Engine* previous_ = nullptr;
    // Declared first among the state so they go last: scenes and systems may still reach them as they go.
    ObjectRegistry objects_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> locals_;
    std::vector<std::function<bool()>> flushHooks_;
    // Looked up by string_view, so asking again about a key already reported makes no copy of it.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    std::mutex reportedMutex_;
    std::unordered_set<std::string, KeyHash, std::equal_to<>> reported_;
    Clock clock_;
    RandomGenerator random_;
    InputSystem input_;
    Scheduler scheduler_;
    SceneManager scenes_;
    std::vector<std::unique_ptr<System>> systems_;
    // The systems in phase order, remade only when one is added. A phase holds its own reference, so a system
    // made during a phase (or a nested walk) never disturbs the walk in progress.
    std::shared_ptr<const std::vector<System*>> walkOrder_;
    std::shared_ptr<const std::vector<System*>> systemsToWalk();
    template <class Fn>
    void walkSystems(Fn&& fn);
    std::vector<Behaviour*> behaviours_;
    size_t deadBehaviours_ = 0;
    std::vector<std::unique_ptr<GameObject>> deadObjects_;
    std::vector<std::unique_ptr<Component>> deadComponents_;
    std::function<Vec2(Vec2)> toScreen_, toCanvas_;
    int screenWidth_ = 1080, screenHeight_ = 1920;
    bool offline_ = false;
    bool quitRequested_ = false;
    double wallNow() const;
    double wallStart_ = 0;
    double lastFrameWall_ = 0;  // the wall clock at the start of the previous frame (or of the run)
    FrameStats frameStats_;
    bool appFocused_ = true;  // an app starts in the foreground
    bool appPaused_ = false;
    bool shuttingDown_ = false;
};

}  // namespace engine
