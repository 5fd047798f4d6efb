/*
 * Turns queued input events into the pointer, key and joystick state that the game reads during a
 * frame. process() clears the one-frame flags, delivers releases owed by earlier taps, holds and
 * keys, then applies due events from live_ and, if nothing stopped the frame there, from timed_.
 * Each event runs through applyDue() and apply(); resolve() turns its target into screen pixels
 * and pointer() updates the state and calls the handlers. On background frames
 * processInBackground() does the queue work instead. Screen and Input simply forward to
 * Engine::current().
 */
#include "platform/core/input.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/utf8.h"

namespace engine {
namespace {

// Read in both directions, by typeName() and parseType(), so a new event type needs a row here:
// without one it would be named "tap" and could not be parsed.
constexpr std::pair<std::string_view, InputEvent::Type> kTypeNames[] = {
    {"down", InputEvent::Type::Down},         {"up", InputEvent::Type::Up},
    {"tap", InputEvent::Type::Tap},           {"hold", InputEvent::Type::Hold},
    {"joystick", InputEvent::Type::Joystick}, {"key", InputEvent::Type::Key},
    {"focus", InputEvent::Type::Focus},       {"pause", InputEvent::Type::Pause},
    {"move", InputEvent::Type::Move},         {"keydown", InputEvent::Type::KeyDown},
    {"keyup", InputEvent::Type::KeyUp}};

// Slack in seconds for comparing event times with the frame time, so an event at 0.1 still applies
// in a frame whose clock reads 0.09999999 instead of slipping to the next one.
constexpr double kTimeEpsilon = 1e-6;

bool isAppEvent(const InputEvent& event) {
    return event.type == InputEvent::Type::Focus || event.type == InputEvent::Type::Pause;
}

// Both passes search the loaded scenes in order and the keep-alive scene last. The first pass
// covers every scene before the second begins, so a find() match in the keep-alive scene wins over
// a bare name match deep in a loaded scene.
GameObject* findObject(std::string_view name) {
    Engine& e = Engine::current();
    std::vector<Scene*> scenes = e.scenes().loadedScenes();
    scenes.push_back(&e.scenes().keepAliveScene());
    // A path ("Canvas/Menu/Play") is tried first, then a plain name anywhere; only active objects can be
    // tapped.
    for (Scene* s : scenes)
        if (GameObject* g = s->find(name); g && g->activeInHierarchy()) return g;
    for (Scene* s : scenes) {
        for (GameObject* root : s->rootObjects()) {
            GameObject* found = nullptr;
            // The visitor gets const references while callers need a mutable object, hence the
            // cast. It returns true only while nothing has been found.
            root->visit(false, [&](const GameObject& g) {
                if (g.name() == name) found = const_cast<GameObject*>(&g);
                return found == nullptr;
            });
            if (found) return found;
        }
    }
    return nullptr;
}

}  // namespace

std::string InputEvent::typeName(Type type) {
    for (const auto& [name, value] : kTypeNames)
        if (value == type) return std::string(name);
    return "tap";
}

// The match is exact and case-sensitive; `out` keeps its old value when the name is unknown.
bool InputEvent::parseType(std::string_view name, Type& out) {
    for (const auto& [n, value] : kTypeNames) {
        if (n == name) {
            out = value;
            return true;
        }
    }
    return false;
}

int Screen::width() {
    return Engine::current().screenWidth();
}
int Screen::height() {
    return Engine::current().screenHeight();
}
Vec2 Screen::canvasToScreen(Vec2 canvas) {
    return Engine::current().canvasToScreen(canvas);
}
Vec2 Screen::screenToCanvas(Vec2 screen) {
    return Engine::current().screenToCanvas(screen);
}

// The sign of t picks the queue, so t = 0 already counts as timed. Events are appended without
// sorting, and a later one never overtakes: if t = 5 is queued before t = 2, the second waits
// until 5.
void InputSystem::inject(InputEvent event) {
    (event.t < 0 ? live_ : timed_).push_back(std::move(event));
}

// The sort is stable, so handlers of equal priority keep the order in which they were added.
void InputSystem::addPointerHandler(int priority, PointerHandler handler) {
    handlers_.push_back({priority, std::move(handler)});
    std::stable_sort(handlers_.begin(), handlers_.end(),
                     [](const Handler& a, const Handler& b) { return a.priority < b.priority; });
}

void InputSystem::addObjectLocator(ObjectLocator locator) {
    locators_.push_back(std::move(locator));
}

// Locators are asked in the order they were added, and the first one that gives a position
// decides.
std::optional<Vec2> InputSystem::locate(GameObject& object) const {
    for (const auto& l : locators_)
        if (auto p = l(object)) return p;
    return std::nullopt;
}

bool InputSystem::keyDown(std::string_view key) const {
    return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end();
}

bool InputSystem::keyHeld(std::string_view key) const {
    return std::find(keysHeld_.begin(), keysHeld_.end(), key) != keysHeld_.end();
}

void InputSystem::process(double now) {
    // Cleared before the releases below, so that an Up delivered there still shows as this frame's
    // upThisFrame_.
    downThisFrame_ = upThisFrame_ = false;
    keysDown_.clear();
    // Ends the keys that Key events pressed on the previous processed frame. std::erase removes
    // every equal entry, so a key pushed twice does not stay held.
    for (const auto& k : keysReleaseNext_) std::erase(keysHeld_, k);
    keysReleaseNext_.clear();
    // Second half of a tap. position_ is still the place of the press, because applyDue() stops
    // right after a tap.
    if (releaseNextFrame_) {
        releaseNextFrame_ = false;
        pointer(PointerEvent::Phase::Up, position_);
    }
    // A hold of 0.5 s applied at 2.0 is released in the first processed frame that reaches 2.5.
    // After an erase the next entry moves into slot i, so i advances only when nothing was
    // removed.
    for (size_t i = 0; i < pendingUps_.size();) {
        if (pendingUps_[i].first <= now + kTimeEpsilon) {
            const Vec2 at = pendingUps_[i].second;
            pendingUps_.erase(pendingUps_.begin() + static_cast<long>(i));
            pointer(PointerEvent::Phase::Up, at);
        } else {
            ++i;
        }
    }
    // Live events first: a window's event never waits behind a replay's taps.
    if (applyDue(live_, now)) return;
    applyDue(timed_, now);
}

bool InputSystem::applyDue(std::vector<InputEvent>& queue, double now) {
    // Events apply in order; one that is not due yet holds back the ones behind it.
    size_t applied = 0;
    bool stopped = false;
    while (!stopped && applied < queue.size() && queue[applied].t <= now + kTimeEpsilon) {
        // Works on a copy: apply() runs handlers and callbacks, and an inject() from one of them
        // can reallocate the queue.
        InputEvent event = queue[applied];
        event.t = now;  // recorded as applied, so a replay lands on the same frame
        ++applied;
        const bool moved = apply(event);
        // A tap is a press and a release on different frames, and a game sent to the background hears no
        // more: the rest waits for the next frame.
        stopped = moved || event.type == InputEvent::Type::Tap || event.type == InputEvent::Type::Down;
    }
    // Only the applied prefix goes, so events appended during the loop survive. With Move, Down,
    // Move, Up all due, this frame takes the first two and the next frame the others.
    queue.erase(queue.begin(), queue.begin() + static_cast<long>(applied));
    return stopped;
}

// Owed releases are not touched here: releaseNextFrame_, pendingUps_ and keysReleaseNext_ wait for
// the next process(). Dropped events bypass apply(), so the recorder does not see them.
void InputSystem::processInBackground(double now) {
    downThisFrame_ = upThisFrame_ = false;
    keysDown_.clear();
    for (auto* queue : {&live_, &timed_}) {
        size_t taken = 0;
        bool back = false;
        while (!back && taken < queue->size() && (*queue)[taken].t <= now + kTimeEpsilon) {
            InputEvent event = (*queue)[taken++];
            event.t = now;
            if (isAppEvent(event)) {
                back = apply(event);
            } else {
                log::warn("input: a " + InputEvent::typeName(event.type) +
                          " came while the game was in the background; dropped");
            }
        }
        queue->erase(queue->begin(), queue->begin() + static_cast<long>(taken));
        if (back) return;  // the rest is for the next frame, in the foreground
    }
}

// Without an object name the event's canvas position is converted to screen pixels. A named target
// can fail in two ways, no active object or no locator that places it; both count in
// missedTargets_ and make the caller skip the pointer action.
std::optional<Vec2> InputSystem::resolve(const InputEvent& event) {
    if (event.object.empty()) return Engine::current().canvasToScreen(event.position);
    GameObject* target = findObject(event.object);
    if (!target) {
        ++missedTargets_;
        log::warn("input: there is no active object named '" + text::displayField(event.object) + "' to tap");
        return std::nullopt;
    }
    auto at = locate(*target);
    if (!at) {
        ++missedTargets_;
        log::warn("input: '" + text::displayField(event.object) +
                  "' is not on screen, so it cannot be tapped");
    }
    return at;
}

bool InputSystem::apply(const InputEvent& event) {
    // Recorded before any effect, so an event whose target turns out to be missing is recorded
    // too.
    if (recorder_) recorder_(event);
    // The test below clears held keys for Focus with value false (false == false) and for Pause
    // with value true (true == true); gaining focus or resuming leaves them alone.
    if (isAppEvent(event)) {
        // Focus lost or app paused: the releases of held keys go elsewhere, so none stays held.
        if (event.value == (event.type == InputEvent::Type::Pause)) keysHeld_.clear();
        return appSink_ && appSink_(event);
    }
    switch (event.type) {
        case InputEvent::Type::Down:
            if (auto at = resolve(event)) pointer(PointerEvent::Phase::Down, *at);
            break;
        case InputEvent::Type::Up:
            if (auto at = resolve(event)) pointer(PointerEvent::Phase::Up, *at);
            break;
        case InputEvent::Type::Tap:
            if (auto at = resolve(event)) {
                pointer(PointerEvent::Phase::Down, *at);
                releaseNextFrame_ = true;
            }
            break;
        case InputEvent::Type::Hold:
            if (auto at = resolve(event)) {
                pointer(PointerEvent::Phase::Down, *at);
                // event.t is the frame time set by applyDue(). A negative duration counts as 0,
                // and even then the release comes on a later frame, since this frame's scan of
                // pendingUps_ is over.
                pendingUps_.push_back({event.t + std::max(event.duration, 0.0), *at});
            }
            break;
        case InputEvent::Type::Joystick:
            // Exactly zero axes remove the scripted stick, so scriptedJoystick() returns nothing
            // rather than a centred stick.
            if (event.axes == Vec2(0, 0)) {
                joystick_.reset();
            } else {
                // Each axis is limited on its own: (3, -0.5) becomes (1, -0.5), and a diagonal (1,
                // 1) stays as it is.
                joystick_ = glm::clamp(event.axes, Vec2(-1), Vec2(1));
            }
            break;
        case InputEvent::Type::Key:
            keysDown_.push_back(event.key);
            keysHeld_.push_back(event.key);
            keysReleaseNext_.push_back(event.key);
            break;
        case InputEvent::Type::KeyDown:
            // A repeated KeyDown for a key already held is not a new press.
            if (!keyHeld(event.key)) {
                keysDown_.push_back(event.key);
                keysHeld_.push_back(event.key);
            }
            break;
        case InputEvent::Type::KeyUp:
            // keysDown_ is left alone, so a key pressed and released within one frame still reads
            // as down for that frame.
            std::erase(keysHeld_, event.key);
            break;
        case InputEvent::Type::Focus:
        case InputEvent::Type::Pause:
            break;  // handed to the sink above
        case InputEvent::Type::Move:
            if (auto at = resolve(event)) position_ = *at;
            break;
    }
    return false;
}

// position_ follows every call, even when the press or release itself is ignored. State is updated
// before the handlers run, so they read the new values.
void InputSystem::pointer(PointerEvent::Phase phase, Vec2 screen) {
    position_ = screen;
    if (phase == PointerEvent::Phase::Down) {
        if (held_) return;  // one pointer: a second press while held is ignored
        held_ = true;
        downThisFrame_ = true;
    } else {
        if (!held_) return;
        held_ = false;
        upThisFrame_ = true;
    }
    const PointerEvent event{phase, screen};
    // Releases walk the same priority list from the start; they are not tied to the handler that
    // took the press.
    for (auto& h : handlers_)
        if (h.fn(event)) break;
}

bool Input::getPointerDown() {
    return Engine::current().input().pointerDown();
}
bool Input::getPointer() {
    return Engine::current().input().pointerHeld();
}
bool Input::getPointerUp() {
    return Engine::current().input().pointerUp();
}
Vec2 Input::pointerPosition() {
    return Engine::current().input().pointerPosition();
}
bool Input::getKeyDown(std::string_view key) {
    return Engine::current().input().keyDown(key);
}
bool Input::getKey(std::string_view key) {
    return Engine::current().input().keyHeld(key);
}
std::optional<Vec2> Input::scriptedJoystick() {
    return Engine::current().input().scriptedJoystick();
}

}  // namespace engine
