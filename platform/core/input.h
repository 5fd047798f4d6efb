#pragma once
// Pointer, key, joystick and app events, from whatever feeds them: the window, a replay file, a bot or a
// test. Everything goes through `Input::inject`, so a recorded run and its replay take the same paths.
//
// Coordinates: events carry canvas units of the 1080 x 1920 reference canvas, origin bottom-left; the
// pointer state (`Input::pointerPosition`) is in screen pixels, origin bottom-left.
// In the input phase of each frame the due events are applied: pointer presses go to the pointer handlers in
// priority order (interface first, then the world) until one takes it. Live events (the window's, a bot's:
// no time) apply at the next input phase; timed ones (a replay's) when their time comes, so neither waits
// behind the other. The time of events is the run's time (Clock::runTime), which goes on in the background.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/types.h"

namespace engine {

class GameObject;

struct InputEvent {
    // Move: the pointer, held, moved to `position` (drags; the window sends it while a press lasts).
    // Key: a key pressed and released on the next frame. KeyDown: a key pressed and held until its KeyUp
    // (the window sends these, so a game can act while a key is held).
    enum class Type { Down, Up, Tap, Hold, Joystick, Key, Focus, Pause, Move, KeyDown, KeyUp };
    double t = -1;  // the run's seconds since start at which it applies; < 0: live, the next input phase
    Type type = Type::Tap;
    Vec2 position{0, 0};  // canvas units
    std::string object;   // taps, downs, ups and holds may name an object instead of a position
    Vec2 axes{0, 0};      // joystick h, v
    std::string key;      // key name ("A", "1", "F1", "Escape"...)
    bool value = true;    // focus gained / paused
    double duration = 0;  // hold length in seconds

    static std::string typeName(Type type);
    static bool parseType(std::string_view name, Type& out);
};

struct PointerEvent {
    enum class Phase { Down, Up };
    Phase phase = Phase::Down;
    Vec2 screen{0, 0};  // pixels, origin bottom-left
};

// Screen size and the canvas-to-screen mapping.
class Screen {
  public:
    static int width();
    static int height();
    static Vec2 canvasToScreen(Vec2 canvas);
    static Vec2 screenToCanvas(Vec2 screen);
    static constexpr float kCanvasWidth = 1080.0f;
    static constexpr float kCanvasHeight = 1920.0f;
};

class InputSystem {
  public:
    using PointerHandler = std::function<bool(const PointerEvent&)>;
    using ObjectLocator = std::function<std::optional<Vec2>(GameObject&)>;  // screen pixels

    // Queues an event: a live one (t < 0) for the next input phase, a timed one for its time. Each kind
    // applies in its own order.
    void inject(InputEvent event);
    // Handlers with a lower priority value see a press first; returning true takes it.
    void addPointerHandler(int priority, PointerHandler handler);
    // Finds where an object is on screen (interface rectangles, then world objects through the camera).
    void addObjectLocator(ObjectLocator locator);
    std::optional<Vec2> locate(GameObject& object) const;
    // Every event as it is applied (for --record).
    void setRecorder(std::function<void(const InputEvent&)> recorder) { recorder_ = std::move(recorder); }
    // App focus and pause events are handed to this (the engine broadcasts them); it returns true when the
    // event sent the game to the background or brought it back.
    void setAppEventSink(std::function<bool(const InputEvent&)> sink) { appSink_ = std::move(sink); }

    // Engine frame step: applies the due events. `now` is the run's seconds since start.
    void process(double now);
    // A frame in the background: only app events (focus, pause) are heard, one a frame; pointer and key
    // events that fall due meanwhile are dropped, as a phone in another app never hears them.
    void processInBackground(double now);
    bool hasPending() const { return !live_.empty() || !timed_.empty(); }
    // How many events aimed at a named object found no such object on screen (each is logged too).
    int missedTargets() const { return missedTargets_; }

    // State for this frame.
    bool pointerDown() const { return downThisFrame_; }
    bool pointerHeld() const { return held_; }
    bool pointerUp() const { return upThisFrame_; }
    Vec2 pointerPosition() const { return position_; }
    bool keyDown(std::string_view key) const;
    bool keyHeld(std::string_view key) const;
    // Joystick axes set by a script or bot (takes precedence over the on-screen stick), if any.
    std::optional<Vec2> scriptedJoystick() const { return joystick_; }

  private:
    // Applies one event; true when it was an app event that moved the game to or from the background.
    bool apply(const InputEvent& event);
    // Applies the due events of `queue` in order; true when it stopped at a press.
    bool applyDue(std::vector<InputEvent>& queue, double now);
    void pointer(PointerEvent::Phase phase, Vec2 screen);
    std::optional<Vec2> resolve(const InputEvent& event);

    struct Handler {
        int priority;
        PointerHandler fn;
    };
    std::vector<InputEvent> live_, timed_;
    std::vector<Handler> handlers_;
    std::vector<ObjectLocator> locators_;
    int missedTargets_ = 0;
    std::function<void(const InputEvent&)> recorder_;
    std::function<bool(const InputEvent&)> appSink_;
    std::vector<std::pair<double, Vec2>> pendingUps_;  // releases of holds
    std::vector<std::string> keysDown_, keysHeld_, keysReleaseNext_;
    std::optional<Vec2> joystick_;
    Vec2 position_{0, 0};
    bool held_ = false, downThisFrame_ = false, upThisFrame_ = false;
    bool releaseNextFrame_ = false;
};

// Static facade over the current engine's input.
class Input {
  public:
    static bool getPointerDown();  // went down this frame
    static bool getPointer();      // held
    static bool getPointerUp();    // released this frame
    static Vec2 pointerPosition();
    static bool getKeyDown(std::string_view key);
    static bool getKey(std::string_view key);
    static std::optional<Vec2> scriptedJoystick();
};

}  // namespace engine
