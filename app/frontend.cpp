#include "app/frontend.h"

#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/audio/mixer_backend.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/device/screenshot.h"
#include "platform/render/gl_backend.h"
#include "platform/render/gl_window.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_system.h"

namespace app {
namespace {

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

class WindowFrontend : public Frontend {
  public:
    WindowFrontend(std::unique_ptr<engine::GlWindow> window, const Options& options)
        : window_(std::move(window)), shots_(parseShots(options.screenshots)) {}

    bool pumpEvents(engine::Engine& engine) override {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    return false;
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
                    if (e.motion.which != SDL_TOUCH_MOUSEID && held_ && !fingerHeld_)
                        press(engine, engine::InputEvent::Type::Move,
                              fromWindow(engine, e.motion.x, e.motion.y));
                    break;
                case SDL_FINGERDOWN:
                    if (!held_) {
                        fingerHeld_ = true;
                        finger_ = e.tfinger.fingerId;
                        press(engine, engine::InputEvent::Type::Down,
                              fromTouch(engine, e.tfinger.x, e.tfinger.y));
                    }
                    break;
                case SDL_FINGERMOTION:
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
                case SDL_APP_WILLENTERBACKGROUND:
                    appEvent(engine, engine::InputEvent::Type::Pause, true);
                    break;
                case SDL_APP_DIDENTERFOREGROUND:
                    appEvent(engine, engine::InputEvent::Type::Pause, false);
                    break;
                default:
                    break;
            }
        }
        return true;
    }

    void endFrame(engine::Engine& engine) override {
        const unsigned long long frame = engine.clock().frameCount;
        for (auto& shot : shots_) {
            if (shot.taken || frame < shot.frame) continue;
            shot.taken = true;
            engine::captureScreenshot(shot.file);
        }
        window_->swap();
    }

  private:
    engine::Vec2 windowSize() const {
        return {static_cast<float>(window_->windowWidth()), static_cast<float>(window_->windowHeight())};
    }
    engine::Vec2 drawableSize() const {
        return {static_cast<float>(window_->drawableWidth()), static_cast<float>(window_->drawableHeight())};
    }

    engine::Vec2 fromWindow(engine::Engine& engine, int x, int y) {
        const engine::Vec2 point{static_cast<float>(x), static_cast<float>(y)};
        return engine.screenToCanvas(engine::windowPointToScreen(point, windowSize(), drawableSize()));
    }

    // Touches come as fractions of the window.
    engine::Vec2 fromTouch(engine::Engine& engine, float x, float y) {
        const engine::Vec2 point = engine::Vec2(x, y) * windowSize();
        return engine.screenToCanvas(engine::windowPointToScreen(point, windowSize(), drawableSize()));
    }

    void press(engine::Engine& engine, engine::InputEvent::Type type, engine::Vec2 canvas) {
        if (type == engine::InputEvent::Type::Down) held_ = true;
        if (type == engine::InputEvent::Type::Up) held_ = false;
        engine::InputEvent p;
        p.type = type;
        p.position = canvas;
        last_ = canvas;
        engine.input().inject(std::move(p));
    }

    void appEvent(engine::Engine& engine, engine::InputEvent::Type type, bool value) {
        engine::InputEvent a;
        a.type = type;
        a.value = value;
        engine.input().inject(std::move(a));
    }

    void windowEvent(engine::Engine& engine, const SDL_WindowEvent& w) {
        switch (w.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                appEvent(engine, engine::InputEvent::Type::Focus, true);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                // A press cannot end while the window is away: release it where it was.
                if (held_) press(engine, engine::InputEvent::Type::Up, last_);
                fingerHeld_ = false;
                appEvent(engine, engine::InputEvent::Type::Focus, false);
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                appEvent(engine, engine::InputEvent::Type::Pause, true);
                break;
            case SDL_WINDOWEVENT_RESTORED:
                appEvent(engine, engine::InputEvent::Type::Pause, false);
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                engine.setScreenSize(window_->drawableWidth(), window_->drawableHeight());
                break;
            default:
                break;
        }
    }

    std::unique_ptr<engine::GlWindow> window_;
    std::vector<PendingShot> shots_;
    bool held_ = false;
    bool fingerHeld_ = false;
    SDL_FingerID finger_ = 0;
    engine::Vec2 last_{0, 0};
};

}  // namespace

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
    std::sscanf(options.window.c_str(), "%dx%d", &config.width, &config.height);
    std::string error;
    auto window = engine::GlWindow::open(config, error);
    if (!window) {
        engine::log::info("no window: " + error + "; running headless");
        return nullptr;
    }
    auto backend = engine::makeGlBackend(error);
    if (!backend) {
        engine::log::error("the renderer cannot start (" + error + "); running headless");
        return nullptr;
    }
    renderer.setBackend(std::move(backend));
    engine.setScreenSize(window->drawableWidth(), window->drawableHeight());
    engine::installMixerBackend(engine);  // without a sound device the silent backend stays
    engine::log::info("window " + std::to_string(window->drawableWidth()) + " x " +
                      std::to_string(window->drawableHeight()) + " on " + window->description());
    return std::make_unique<WindowFrontend>(std::move(window), options);
}

}  // namespace app
