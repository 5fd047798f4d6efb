/*
 * Drives the game one frame at a time and keeps the lists the frame walks: behaviours, systems and
 * objects waiting to be freed. Hooks may create or destroy objects while a list is being walked,
 * so removal only nulls a slot or parks the object, and freeDestroyed does the real clean-up after
 * the last phase. App events arrive through the input system and decide whether a frame runs in
 * full or only listens. The newest engine is the current one until its destructor puts the
 * previous one back.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace engine {
namespace {

Engine* g_current = nullptr;

// Tests each entry when its turn comes, so a behaviour that an earlier hook destroyed or disabled
// is skipped. The list must not be compacted during a pass, because that would shift the indexes.
template <class Fn>
void forEachLive(const std::vector<Behaviour*>& list, Fn&& fn) {
    // Behaviours made during the pass wait for the next frame; indexes stay valid as the list only grows.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = list[i];
        if (b && b->isActiveAndEnabled()) fn(*b);
    }
}

}  // namespace

Engine::Engine(EngineConfig config) : config_(std::move(config)), random_(config_.seed) {
    // The destructor restores this pointer, so nested engines must end in the reverse order of
    // their creation.
    previous_ = g_current;
    g_current = this;
    screenWidth_ = config_.screenWidth;
    screenHeight_ = config_.screenHeight;
    offline_ = config_.offline;
    wallStart_ = lastFrameWall_ = wallNow();
    input_.setAppEventSink([this](const InputEvent& e) { return applyAppEvent(e); });
}

// Settings are flushed while scenes and systems still exist. Scenes go before systems, so hooks
// run by the scene shutdown can still reach a system, and g_current changes last so that these
// steps still find this engine.
Engine::~Engine() {
    shuttingDown_ = true;
    flushSettings();
    scenes_.shutdown();
    scheduler_.clear();
    for (auto& s : systems_) s->shutdown();
    freeDestroyed();
    systems_.clear();
    g_current = previous_;
}

double Engine::wallNow() const {
    return config_.wallClock ? config_.wallClock() : steadyClockSeconds();
}

Engine& Engine::current() {
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}

Engine* Engine::currentOrNull() {
    return g_current;
}

// The stable sort keeps systems of equal order in the order they were added. The cached walk list
// is dropped rather than edited, because a walk in progress may still be reading it.
void Engine::insertSystem(std::unique_ptr<System> system) {
    systems_.push_back(std::move(system));
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](const auto& a, const auto& b) { return a->order() < b->order(); });
    walkOrder_.reset();
}

std::shared_ptr<const std::vector<System*>> Engine::systemsToWalk() {
    if (!walkOrder_) {
        auto order = std::make_shared<std::vector<System*>>();
        for (const auto& system : systems_) order->push_back(system.get());
        walkOrder_ = std::move(order);
    }
    return walkOrder_;
}

template <class Fn>
void Engine::walkSystems(Fn&& fn) {
    const auto walk = systemsToWalk();  // held for the whole walk
    for (System* s : *walk) fn(*s);
}

void Engine::registerBehaviour(Behaviour& b) {
    if (b.registered_) return;
    b.registered_ = true;
    behaviours_.push_back(&b);
}

void Engine::unregisterBehaviour(Behaviour& b) {
    if (!b.registered_) return;
    b.registered_ = false;
    auto it = std::find(behaviours_.begin(), behaviours_.end(), &b);
    // Nulling the slot keeps the indexes of a running pass valid; compactBehaviours removes it
    // later.
    if (it != behaviours_.end()) {
        *it = nullptr;
        ++deadBehaviours_;
    }
}

void Engine::bury(std::unique_ptr<GameObject> object) {
    deadObjects_.push_back(std::move(object));
}
void Engine::bury(std::unique_ptr<Component> component) {
    deadComponents_.push_back(std::move(component));
}

void Engine::notifySceneUnloading(Scene& scene) {
    walkSystems([&](System& s) { s.sceneUnloading(scene); });
}

void Engine::compactBehaviours() {
    if (deadBehaviours_ == 0) return;
    std::erase(behaviours_, nullptr);
    deadBehaviours_ = 0;
}

void Engine::freeDestroyed() {
    // Freeing may destroy nested objects, which bury nothing new (they are already marked).
    while (!deadObjects_.empty() || !deadComponents_.empty()) {
        // Moved into locals first, so anything buried while these are freed lands in the emptied
        // members and is taken by the next turn of the loop.
        auto objects = std::move(deadObjects_);
        auto components = std::move(deadComponents_);
        objects.clear();
        components.clear();
    }
    scenes_.freeUnloaded();
    compactBehaviours();
}

bool Engine::firstReport(std::string_view key) {
    constexpr size_t kMostKeys = 1024;
    const std::lock_guard lock(reportedMutex_);
    if (reported_.contains(key) || reported_.size() >= kMostKeys) return false;
    return reported_.emplace(key).second;
}

bool Engine::flushSettings() {
    bool allSafe = true;
    // flush() stands before &&, so the remaining hooks still run after one has failed.
    for (const auto& flush : flushHooks_) allSafe = flush() && allSafe;
    return allSafe;
}

void Engine::setScreenSize(int width, int height) {
    // At least 1, because screenToCanvas divides by the screen size.
    screenWidth_ = std::max(1, width);
    screenHeight_ = std::max(1, height);
}

void Engine::setCanvasMapping(std::function<Vec2(Vec2)> toScreen, std::function<Vec2(Vec2)> toCanvas) {
    toScreen_ = std::move(toScreen);
    toCanvas_ = std::move(toCanvas);
}

Vec2 Engine::canvasToScreen(Vec2 canvas) const {
    if (toScreen_) return toScreen_(canvas);
    return {canvas.x * screenWidth_ / Screen::kCanvasWidth, canvas.y * screenHeight_ / Screen::kCanvasHeight};
}

Vec2 Engine::screenToCanvas(Vec2 screen) const {
    if (toCanvas_) return toCanvas_(screen);
    return {screen.x * Screen::kCanvasWidth / screenWidth_, screen.y * Screen::kCanvasHeight / screenHeight_};
}

void Engine::sendFocus(bool hasFocus) {
    forEachLive(behaviours_, [&](Behaviour& b) { b.onApplicationFocus(hasFocus); });
}

void Engine::sendPause(bool paused) {
    forEachLive(behaviours_, [&](Behaviour& b) { b.onApplicationPause(paused); });
    // After the hooks, so that settings changed in onApplicationPause are flushed too.
    if (paused) flushSettings();  // the system may kill a paused app without warning
}

// Each flag changes before its broadcast, so hooks see the new state, and an event that repeats
// the current state sends nothing. Losing focus from the normal state sends focus false, then
// pause true; regaining it sends pause false, then focus true. A resume that arrives while the app
// is unfocused reaches the behaviours, but the result is false because the game stays in the
// background.
bool Engine::applyAppEvent(const InputEvent& event) {
    const bool wasInBackground = inBackground();
    if (event.type == InputEvent::Type::Focus) {
        const bool focused = event.value;
        if (!focused && appFocused_) {
            appFocused_ = false;
            sendFocus(false);
        }
        if (appPaused_ != !focused) {
            appPaused_ = !focused;
            sendPause(!focused);
        }
        if (focused && !appFocused_) {
            appFocused_ = true;
            sendFocus(true);
        }
    } else if (event.type == InputEvent::Type::Pause && appPaused_ != event.value) {
        appPaused_ = event.value;
        sendPause(event.value);
    }
    if (inBackground() == wasInBackground) return false;
    log::info(inBackground() ? "the game is in the background: game time stands still"
                             : "the game is back in the foreground");
    walkSystems([&](System& s) { s.backgroundChanged(inBackground()); });
    return true;
}

void Engine::runStarts() {
    // Behaviours made by an onStart get theirs in the same pass.
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (!b || b->started_ || !b->isActiveAndEnabled()) continue;
        b->started_ = true;
        b->onStart();
    }
}

void Engine::frame(double frameSeconds) {
    const bool measured = config_.fixedFrameTime <= 0;
    const double wall = wallNow();
    if (frameSeconds < 0) frameSeconds = measured ? wall - lastFrameWall_ : config_.fixedFrameTime;
    if (clock_.runFrames > 0) frameStats_.add(wall - lastFrameWall_);  // the first has no frame before it
    // Updated in the background too, so the first measured frame after a return does not count the
    // whole absence.
    lastFrameWall_ = wall;
    const double wallSinceStart = measured ? wall - wallStart_ : -1;
    if (inBackground()) {
        clock_.beginBackgroundFrame(frameSeconds, wallSinceStart);
        input_.processInBackground(clock_.runTime);
        // An event that brings the app back takes effect here, but the full phases resume with the
        // next frame. Freeing destroyed objects waits until then as well.
        return;
    }
    clock_.beginFrame(frameSeconds, wallSinceStart);

    scenes_.update();

    clock_.fixedAccumulator += clock_.deltaTime;
    // The tolerance keeps rounding errors from delaying a step. With 1/60 s of game time per
    // frame, the first frame runs no step and the next five run one each; the sixth has gathered
    // almost exactly 0.02 and could otherwise miss its step.
    while (clock_.fixedAccumulator + 1e-9 >= Clock::kFixedStep) {
        clock_.fixedAccumulator -= Clock::kFixedStep;
        clock_.inFixedStep = true;
        forEachLive(behaviours_, [](Behaviour& b) {
            // Starts run later in the frame, so a new behaviour gets no fixed step before its
            // onStart.
            if (b.started_) b.onFixedUpdate();
        });
        walkSystems([&](System& s) { s.fixedStep(static_cast<float>(Clock::kFixedStep)); });
        clock_.inFixedStep = false;
    }

    input_.process(clock_.runTime);

    runStarts();
    forEachLive(behaviours_, [](Behaviour& b) {
        if (b.started_) b.onUpdate();
    });

    scheduler_.runDue(clock_);

    const float dt = static_cast<float>(clock_.deltaTime);
    walkSystems([&](System& s) { s.animate(dt); });

    forEachLive(behaviours_, [](Behaviour& b) {
        if (b.started_) b.onLateUpdate();
    });
    walkSystems([&](System& s) { s.lateUpdate(); });

    walkSystems([&](System& s) { s.render(); });

    scheduler_.runEndOfFrame(clock_);

    // Objects destroyed during the frame keep their memory up to this point, so raw pointers held
    // by the phases above stay valid.
    freeDestroyed();
}

void Engine::redraw() {
    walkSystems([&](System& s) { s.render(); });
}

// Asks before each frame and once more after the last, so with maxFrames 0 the predicate is still
// tested once.
bool Engine::runUntil(const std::function<bool()>& predicate, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate()) return true;
        frame();
    }
    return predicate();
}

}  // namespace engine
