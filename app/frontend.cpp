/*
 * Connects an SDL window, the GL renderer and the sound mixer to the engine, and gives the run
 * loop its window frontend. makeFrontend opens the window, installs the backends and chooses the
 * frame cap, or returns null when the run has to be headless. Before a frame, pumpEvents turns SDL
 * events into engine input, with positions converted to canvas units; after it, endFrame captures
 * due screenshots, swaps and paces. The two share the background flag and the uncovered flag, so
 * they must be called in turn around one engine frame.
 */
#include "app/frontend.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/mixer_backend.h"
#include "platform/core/engine.h"
#include "platform/core/frame_pacer.h"
#include "platform/core/log.h"
#include "platform/device/screenshot.h"
#include "platform/render/gl_backend.h"
#include "platform/render/gl_window.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_system.h"

namespace app {
namespace {

// The cap when neither --fps nor the display gives one.
constexpr int kDefaultFramesPerSecond = 60;
// How often a window in the background looks at its events (nothing is drawn meanwhile).
constexpr double kBackgroundFrameSeconds = 0.05;

// A screenshot asked for on the command line. The frame is the earliest one that will do, and
// taken makes it happen once.
struct PendingShot {
    unsigned long long frame = 0;
    std::string file;
    bool taken = false;
};

std::vector<PendingShot> parseShots(const std::vector<std::string>& requests) {
    std::vector<PendingShot> shots;
    for (const auto& request : requests) {
        const auto colon = request.find(':');
        PendingShot shot;
        // The first colon splits the request, so the file name may hold further colons:
        // "120:out.png" gives frame 120 and file "out.png". A request that does not fit is dropped
        // with a warning and the others still count.
        if (colon == std::string::npos || std::sscanf(request.c_str(), "%llu", &shot.frame) != 1) {
            engine::log::warn("--screenshot: '" + request + "' is not FRAME:FILE; skipped");
            continue;
        }
        shot.file = request.substr(colon + 1);
        shots.push_back(std::move(shot));
    }
    return shots;
}

// Key names the game reads (Input::getKeyDown), or empty for keys it does not know.
std::string keyName(SDL_Keycode key) {
    // SDL's codes for letters, digits and F1 to F12 run in sequence, so a name comes from the
    // distance to the first one: SDLK_c is 2 after SDLK_a and gives "C", SDLK_F5 is 4 after
    // SDLK_F1 and gives "F5".
    if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>('A' + (key - SDLK_a)));
    if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, static_cast<char>('0' + (key - SDLK_0)));
    if (key >= SDLK_F1 && key <= SDLK_F12) return "F" + std::to_string(1 + (key - SDLK_F1));
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return "Escape";  // the phone's back button
        case SDLK_SPACE:
            return "Space";
        case SDLK_LEFT:
            return "Left";
        case SDLK_RIGHT:
            return "Right";
        case SDLK_UP:
            return "Up";
        case SDLK_DOWN:
            return "Down";
        case SDLK_RETURN:
            return "Return";
        default:
            return {};
    }
}

// Frontend of a windowed run; it owns the window. Mouse and touch are merged into one pointer, so
// the engine gets a single stream of Down, Move and Up, and the window's focus, minimised and
// hidden states are merged into one Focus signal.
class WindowFrontend : public Frontend {
  public:
    // The frontend is deaf only when live input is switched off and an input file is given; with
    // one of the two alone, the user's input still reaches the engine. A framesPerSecond of 0
    // means no cap.
    WindowFrontend(std::unique_ptr<engine::GlWindow> window, const Options& options, double framesPerSecond)
        : window_(std::move(window)),
          shots_(parseShots(options.screenshots)),
          pacer_(framesPerSecond),
          deaf_(options.inputOnly && !options.inputFile.empty()) {}

    bool pumpEvents(engine::Engine& engine) override {
        // Sampled once per frame and read again in endFrame, so both treat the frame alike even if
        // the engine changes state while running it.
        backgroundFrame_ = engine.inBackground();  // the frame about to run stands still
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            // Leaves at once, with later events still in the queue, because the run loop ends on
            // false.
            if (e.type == SDL_QUIT) return false;
            // Closing, resizing and uncovering are handled before the deaf check, so a replay's
            // window can still be closed, resized and repainted.
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                engine.setScreenSize(window_->drawableWidth(), window_->drawableHeight());
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) exposed_ = true;
            // Focus and minimise events are skipped here too, so switching to another window does
            // not pause such a replay.
            if (deaf_) continue;  // a replay that plays its own file only
            switch (e.type) {
                case SDL_MOUSEBUTTONDOWN:
                    // Touches also arrive as mouse events; they are taken from the finger events instead.
                    if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                        press(engine, engine::InputEvent::Type::Down,
                              fromWindow(engine, e.button.x, e.button.y));
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                        press(engine, engine::InputEvent::Type::Up,
                              fromWindow(engine, e.button.x, e.button.y));
                    break;
                case SDL_MOUSEMOTION:
                    // Motion counts only while a press is held, so hovering sends nothing, and it
                    // is ignored while a finger owns the press.
                    if (e.motion.which != SDL_TOUCH_MOUSEID && held_ && !fingerHeld_)
                        press(engine, engine::InputEvent::Type::Move,
                              fromWindow(engine, e.motion.x, e.motion.y));
                    break;
                case SDL_FINGERDOWN:
                    // One press at a time: a second finger, or a finger put down during a mouse
                    // press, is ignored until the first press ends.
                    if (!held_) {
                        fingerHeld_ = true;
                        finger_ = e.tfinger.fingerId;
                        press(engine, engine::InputEvent::Type::Down,
                              fromTouch(engine, e.tfinger.x, e.tfinger.y));
                    }
                    break;
                case SDL_FINGERMOTION:
                    // Only the finger that began the press may move it; the finger-up case applies
                    // the same test.
                    if (fingerHeld_ && e.tfinger.fingerId == finger_)
                        press(engine, engine::InputEvent::Type::Move,
                              fromTouch(engine, e.tfinger.x, e.tfinger.y));
                    break;
                case SDL_FINGERUP:
                    if (fingerHeld_ && e.tfinger.fingerId == finger_) {
                        press(engine, engine::InputEvent::Type::Up,
                              fromTouch(engine, e.tfinger.x, e.tfinger.y));
                        fingerHeld_ = false;
                    }
                    break;
                case SDL_KEYDOWN:
                    // Auto-repeat is dropped, so a key held down gives one KeyDown until it is
                    // released.
                    if (!e.key.repeat) {
                        if (std::string name = keyName(e.key.keysym.sym); !name.empty()) {
                            engine::InputEvent k;
                            k.type = engine::InputEvent::Type::KeyDown;
                            k.key = std::move(name);
                            engine.input().inject(std::move(k));
                        }
                    }
                    break;
                case SDL_KEYUP:
                    if (std::string name = keyName(e.key.keysym.sym); !name.empty()) {
                        engine::InputEvent k;
                        k.type = engine::InputEvent::Type::KeyUp;
                        k.key = std::move(name);
                        engine.input().inject(std::move(k));
                    }
                    break;
                case SDL_WINDOWEVENT:
                    windowEvent(engine, e.window);
                    break;
                // A mobile system reports leaving and returning with these events; they share the
                // hidden flag with the window's own hidden and shown events.
                case SDL_APP_WILLENTERBACKGROUND:
                    hidden_ = true;
                    placeChanged(engine);
                    break;
                case SDL_APP_DIDENTERFOREGROUND:
                    hidden_ = false;
                    placeChanged(engine);
                    break;
                default:
                    break;
            }
        }
        return true;
    }

    // Finishes the frame in one of two ways: a background frame sleeps and at most repaints, a
    // normal one captures, swaps and waits for the pacer.
    void endFrame(engine::Engine& engine) override {
        if (backgroundFrame_) {
            // Nothing moves: the window keeps its last picture, drawn again only when it is uncovered.
            if (exposed_) {
                // GL does not promise the back buffer's contents after a swap, so the picture is
                // drawn again before it is shown.
                engine.redraw();
                window_->swap();
            }
            exposed_ = false;
            // At 0.05 seconds this is about 20 looks at the events a second, instead of a loop
            // that keeps a processor core busy.
            std::this_thread::sleep_for(std::chrono::duration<double>(kBackgroundFrameSeconds));
            return;
        }
        // This frame was drawn in full, so an earlier request to repaint is already met.
        exposed_ = false;
        const unsigned long long frame = engine.clock().frameCount;
        for (auto& shot : shots_) {
            // A shot asked for at frame 100 is taken at the first visible frame whose count is 100
            // or more, so it is not lost if frame 100 itself was not shown.
            if (shot.taken || frame < shot.frame) continue;
            // Marked before the capture, so a capture that fails is not tried again on the
            // following frames.
            shot.taken = true;
            engine::captureScreenshot(shot.file);
        }
        // The swap comes after the captures because the back buffer's contents are undefined once
        // it is done.
        window_->swap();
        pacer_.wait();
    }

  private:
    // Window units and drawable pixels differ on high-density displays: a window of 540 x 960
    // units may have 1080 x 1920 pixels. Input arrives in the former and rendering uses the
    // latter, hence two sizes.
    engine::Vec2 windowSize() const {
        return {static_cast<float>(window_->windowWidth()), static_cast<float>(window_->windowHeight())};
    }
    engine::Vec2 drawableSize() const {
        return {static_cast<float>(window_->drawableWidth()), static_cast<float>(window_->drawableHeight())};
    }

    // Takes a mouse position from window units to the drawable's screen space, then to canvas
    // units. The sizes are read for each event, so a resize takes effect at once.
    engine::Vec2 fromWindow(engine::Engine& engine, int x, int y) {
        const engine::Vec2 point{static_cast<float>(x), static_cast<float>(y)};
        return engine.screenToCanvas(engine::windowPointToScreen(point, windowSize(), drawableSize()));
    }

    // Touches come as fractions of the window.
    engine::Vec2 fromTouch(engine::Engine& engine, float x, float y) {
        // The fraction is scaled to window units first, so touches share the rest of the mouse's
        // path: (0.25, 0.5) in a window of 540 x 960 becomes (135, 480).
        const engine::Vec2 point = engine::Vec2(x, y) * windowSize();
        return engine.screenToCanvas(engine::windowPointToScreen(point, windowSize(), drawableSize()));
    }

    // Sends a pointer event and keeps the press state in step with it. All pointer events pass
    // through here, so held_ and last_ match what the engine was last told.
    void press(engine::Engine& engine, engine::InputEvent::Type type, engine::Vec2 canvas) {
        if (type == engine::InputEvent::Type::Down) held_ = true;
        if (type == engine::InputEvent::Type::Up) held_ = false;
        engine::InputEvent p;
        p.type = type;
        p.position = canvas;
        last_ = canvas;
        engine.input().inject(std::move(p));
    }

    // Sends an event that carries a yes or no instead of a position; for Focus, true means the app
    // is in front.
    void appEvent(engine::Engine& engine, engine::InputEvent::Type type, bool value) {
        engine::InputEvent a;
        a.type = type;
        a.value = value;
        engine.input().inject(std::move(a));
    }

    // The window unfocused, minimised or hidden is a phone app in the background: the engine hears the
    // app leaving (focus lost, then a pause) and coming back (the pause ends, then focus).
    void windowEvent(engine::Engine& engine, const SDL_WindowEvent& w) {
        switch (w.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                focused_ = true;
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                focused_ = false;
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                minimised_ = true;
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
                // A maximised window is on the screen again, so it clears the flag just as a
                // restored one does.
                minimised_ = false;
                break;
            case SDL_WINDOWEVENT_HIDDEN:
                hidden_ = true;
                break;
            case SDL_WINDOWEVENT_SHOWN:
                hidden_ = false;
                break;
            default:
                // Other window events, such as moves, change none of the three flags, so there is
                // nothing to work out again.
                return;
        }
        placeChanged(engine);
    }

    // Reduces the three flags to one state and tells the engine only when it changes. Minimising
    // may bring both a lost focus and a minimise: the first sends Focus false, the second finds
    // the state unchanged. On return, a restored window that still lacks focus stays away until
    // the focus comes too.
    void placeChanged(engine::Engine& engine) {
        const bool away = !focused_ || minimised_ || hidden_;
        if (away == away_) return;
        away_ = away;
        if (away) {
            // A press cannot end while the window is away: release it where it was.
            if (held_) press(engine, engine::InputEvent::Type::Up, last_);
            // The finger-up that may still arrive for this touch then matches nothing, so the
            // press is not released twice.
            fingerHeld_ = false;
        }
        // Queued after the release, so the engine is told of the end of the press before it is
        // told that the app left.
        appEvent(engine, engine::InputEvent::Type::Focus, !away);
    }

    std::unique_ptr<engine::GlWindow> window_;
    std::vector<PendingShot> shots_;
    engine::FramePacer pacer_;
    bool deaf_;
    bool exposed_ = false;
    bool backgroundFrame_ = false;
    // Where the window is; a window starts focused and shown, as an app starts in the foreground.
    bool focused_ = true, minimised_ = false, hidden_ = false, away_ = false;
    bool held_ = false;
    bool fingerHeld_ = false;
    // Meaningful only while fingerHeld_ is set.
    SDL_FingerID finger_ = 0;
    // Position of the latest pointer event, in canvas units; the forced release uses it.
    engine::Vec2 last_{0, 0};
};

}  // namespace

// The render and interface systems are set up before the first return, so a headless run has them
// too. The returns below leave the null backend in place, because the real one is set only after
// both the window and the backend exist.
std::unique_ptr<Frontend> makeFrontend(const Options& options, engine::Engine& engine) {
    auto& renderer = engine.ensureSystem<engine::RenderSystem>();  // the null backend until a window opens
    auto& ui = engine.ensureSystem<engine::UiSystem>();
    if (!options.font.empty()) ui.setFontPath(options.font);
    ui.setFrameTimeShown(options.showFps);
    if (options.headless) {
        if (!options.screenshots.empty())
            engine::log::info("--screenshot: a headless run has no screen to capture");
        return nullptr;
    }
    engine::GlWindow::Config config;
    // sscanf writes only the numbers it could read, so text that is not WIDTHxHEIGHT leaves the
    // remaining fields at the Config defaults.
    std::sscanf(options.window.c_str(), "%dx%d", &config.width, &config.height);
    std::string error;
    auto window = engine::GlWindow::open(config, error);
    if (!window) {
        engine::log::info("no window: " + error + "; running headless");
        return nullptr;
    }
    // GL calls need a context, so the backend is made after the window is open. If it fails, the
    // window closes as this function returns.
    auto backend = engine::makeGlBackend(error);
    if (!backend) {
        engine::log::error("the renderer cannot start (" + error + "); running headless");
        return nullptr;
    }
    renderer.setBackend(std::move(backend));
    // Taken from the drawable and not from the requested size, which counts window units and may
    // differ in pixels.
    engine.setScreenSize(window->drawableWidth(), window->drawableHeight());
    engine::installMixerBackend(engine);  // without a sound device the silent backend stays
    // Paced to the display: vsync where the driver honours it, and a sleep to the cap in any case (it
    // costs nothing when the swap already waited). Another cap than the display's turns vsync off. A run on
    // a fixed frame time is a repeatable one (screenshots, tests): it runs as fast as it can unless --fps
    // says.
    const int refresh = window->refreshRate();
    const int displayRate = refresh > 0 ? refresh : kDefaultFramesPerSecond;
    // 0 means uncapped. On a 60 Hz display, no options give 60, --fps 30 gives 30, and a fixed
    // frame time without --fps gives 0.
    const int cap = options.fps.value_or(options.fixedDt ? 0 : displayRate);
    // The tests run left to right, so vsync is requested only when the cap equals the display's
    // rate; with --fps 30 at 60 Hz setVsync is not called and the pacer alone holds the rate.
    const bool vsync = cap > 0 && cap == displayRate && window->setVsync(true);
    engine::log::info(
        "window " + std::to_string(window->drawableWidth()) + " x " +
        std::to_string(window->drawableHeight()) + " on " + window->description() + "; " +
        (cap > 0 ? "frames capped at " + std::to_string(cap) + " a second" : "frames uncapped") +
        (vsync ? ", vsync on" : ""));
    // The window is moved away here, so the log line that reads it has to come before.
    return std::make_unique<WindowFrontend>(std::move(window), options, cap);
}

}  // namespace app
