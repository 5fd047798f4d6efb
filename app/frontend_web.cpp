// The page's frontend: the canvas with a WebGL 2 context (the GLES 3 renderer and shaders), the canvas's
// touches, the mouse and the keys into the engine's input, and the tab's visibility as the app's place.
// The browser shows each frame itself; the page's animation frames pace the loop.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <deque>
#include <string>

#include "app/frontend.h"
#include "platform/audio/mixer_backend.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/gl_backend.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_system.h"

namespace app {
namespace {

constexpr const char* kCanvas = "#canvas";
// How often a hidden page runs a frame (the browser slows its timers further in a hidden tab).
constexpr int kBackgroundFrameMilliseconds = 100;

// Key names the game reads (Input::getKeyDown), or empty for keys it does not know.
std::string keyName(const EmscriptenKeyboardEvent& e) {
    const std::string code = e.code;
    if (code.size() == 4 && code.rfind("Key", 0) == 0) return code.substr(3);
    if (code.size() == 6 && code.rfind("Digit", 0) == 0) return code.substr(5);
    if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F' && code[1] >= '1' && code[1] <= '9')
        return code;
    if (code == "Escape" || code == "Space" || code == "Enter") return code == "Enter" ? "Return" : code;
    if (code == "ArrowLeft") return "Left";
    if (code == "ArrowRight") return "Right";
    if (code == "ArrowUp") return "Up";
    if (code == "ArrowDown") return "Down";
    return {};
}

class PageFrontend : public Frontend {
  public:
    PageFrontend() {
        emscripten_set_touchstart_callback(kCanvas, this, true, onTouch);
        emscripten_set_touchmove_callback(kCanvas, this, true, onTouch);
        emscripten_set_touchend_callback(kCanvas, this, true, onTouch);
        emscripten_set_touchcancel_callback(kCanvas, this, true, onTouch);
        emscripten_set_mousedown_callback(kCanvas, this, true, onMouse);
        emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, onMouse);
        emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, onMouse);
        emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, onKey);
        emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, onKey);
        emscripten_set_visibilitychange_callback(this, true, onVisibility);
    }

    bool pumpEvents(engine::Engine& engine) override {
        int width = 0, height = 0;
        emscripten_get_canvas_element_size(kCanvas, &width, &height);
        if (width != width_ || height != height_) {
            width_ = width;
            height_ = height;
            engine.setScreenSize(width, height);
        }
        while (!queued_.empty()) {
            Queued q = std::move(queued_.front());
            queued_.pop_front();
            if (q.pointer) {
                // Page points (from the canvas's top-left) to screen pixels from the bottom-left.
                double cssW = 0, cssH = 0;
                emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
                const float sx = cssW > 0 ? static_cast<float>(width_ / cssW) : 1.0f;
                const float sy = cssH > 0 ? static_cast<float>(height_ / cssH) : 1.0f;
                q.event.position = engine.screenToCanvas(
                    {q.event.position.x * sx, static_cast<float>(height_) - q.event.position.y * sy});
            }
            const bool pressChanged = q.event.type == engine::InputEvent::Type::Down ||
                                      q.event.type == engine::InputEvent::Type::Up;
            engine.input().inject(std::move(q.event));
            // A tap quicker than a frame still gives the game a frame with the finger down.
            if (pressChanged) break;
        }
        return true;
    }

    void endFrame(engine::Engine&) override {}

  private:
    struct Queued {
        engine::InputEvent event;
        bool pointer = false;
    };

    void press(engine::InputEvent::Type type, float x, float y) {
        if (type == engine::InputEvent::Type::Down) held_ = true;
        if (type == engine::InputEvent::Type::Up) held_ = false;
        Queued q;
        q.event.type = type;
        q.event.position = {x, y};
        q.pointer = true;
        lastX_ = x;
        lastY_ = y;
        queued_.push_back(std::move(q));
    }

    static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* self) {
        auto& f = *static_cast<PageFrontend*>(self);
        f.soundAllowed();
        for (int i = 0; i < e->numTouches; ++i) {
            const EmscriptenTouchPoint& t = e->touches[i];
            if (!t.isChanged) continue;
            const auto x = static_cast<float>(t.targetX), y = static_cast<float>(t.targetY);
            if (type == EMSCRIPTEN_EVENT_TOUCHSTART && !f.held_) {
                f.finger_ = t.identifier;
                f.fingerHeld_ = true;
                f.press(engine::InputEvent::Type::Down, x, y);
            } else if (f.fingerHeld_ && t.identifier == f.finger_) {
                if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                    f.press(engine::InputEvent::Type::Move, x, y);
                } else if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
                    f.press(engine::InputEvent::Type::Up, x, y);
                    f.fingerHeld_ = false;
                }
            }
        }
        return EM_TRUE;  // no zoom, scroll or emulated mouse events
    }

    static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* self) {
        auto& f = *static_cast<PageFrontend*>(self);
        if (f.fingerHeld_ || e->button != 0) return EM_FALSE;
        const auto x = static_cast<float>(e->targetX), y = static_cast<float>(e->targetY);
        if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
            f.soundAllowed();
            f.press(engine::InputEvent::Type::Down, x, y);
            return EM_TRUE;
        }
        if (!f.held_) return EM_FALSE;
        f.press(
            type == EMSCRIPTEN_EVENT_MOUSEUP ? engine::InputEvent::Type::Up : engine::InputEvent::Type::Move,
            x, y);
        return EM_FALSE;
    }

    static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* self) {
        auto& f = *static_cast<PageFrontend*>(self);
        std::string name = keyName(*e);
        if (name.empty() || (type == EMSCRIPTEN_EVENT_KEYDOWN && e->repeat)) return EM_FALSE;
        f.soundAllowed();
        Queued q;
        q.event.type = type == EMSCRIPTEN_EVENT_KEYDOWN ? engine::InputEvent::Type::KeyDown
                                                        : engine::InputEvent::Type::KeyUp;
        q.event.key = std::move(name);
        f.queued_.push_back(std::move(q));
        return EM_TRUE;
    }

    // A hidden tab is the phone app in the background: focus lost (a press in progress is released where
    // it was), a slow frame timer instead of the animation frames, sound suspended; shown again, the reverse.
    static EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
        auto& f = *static_cast<PageFrontend*>(self);
        const bool hidden = e->hidden != 0;
        if (hidden) {
            if (f.held_) f.press(engine::InputEvent::Type::Up, f.lastX_, f.lastY_);
            f.fingerHeld_ = false;
            emscripten_get_main_loop_timing(&f.timingMode_, &f.timingValue_);
            emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, kBackgroundFrameMilliseconds);
        } else {
            emscripten_set_main_loop_timing(f.timingMode_, f.timingValue_);
        }
        EM_ASM(
            {
                if (Module.soundPlaceChanged) Module.soundPlaceChanged($0);
            },
            hidden ? 1 : 0);
        Queued q;
        q.event.type = engine::InputEvent::Type::Focus;
        q.event.value = !hidden;
        f.queued_.push_back(std::move(q));
        return EM_FALSE;
    }

    // Browsers let a page sound only after the player has touched it.
    void soundAllowed() {
        if (soundAllowed_) return;
        soundAllowed_ = true;
        EM_ASM({
            if (Module.soundAllowed) Module.soundAllowed();
        });
    }

    std::deque<Queued> queued_;
    int width_ = 0, height_ = 0;
    bool held_ = false, fingerHeld_ = false, soundAllowed_ = false;
    int finger_ = 0;
    int timingMode_ = EM_TIMING_RAF, timingValue_ = 1;  // the loop's pacing while the tab is shown
    float lastX_ = 0, lastY_ = 0;
};

}  // namespace

std::unique_ptr<Frontend> makeFrontend(const Options& options, engine::Engine& engine) {
    auto& renderer = engine.ensureSystem<engine::RenderSystem>();  // the null backend until the canvas draws
    auto& ui = engine.ensureSystem<engine::UiSystem>();
    if (!options.font.empty()) ui.setFontPath(options.font);
    ui.setFrameTimeShown(options.showFps);
    if (options.headless) return nullptr;

    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // RGBA like the renderer's multisampled picture, which a blit into the page's canvas must match.
    attributes.alpha = EM_TRUE;
    attributes.antialias = EM_FALSE;
    attributes.preserveDrawingBuffer = EM_TRUE;  // the tests read the picture back
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        engine::log::error("the page has no WebGL 2; running without a picture");
        return nullptr;
    }
    std::string error;
    auto backend = engine::makeGlBackend(error);
    if (!backend) {
        engine::log::error("the renderer cannot start (" + error + "); running without a picture");
        return nullptr;
    }
    renderer.setBackend(std::move(backend));
    int width = 0, height = 0;
    emscripten_get_canvas_element_size(kCanvas, &width, &height);
    engine.setScreenSize(width, height);
    engine::installMixerBackend(engine);  // silent until the first touch, as browsers require
    engine::log::info("canvas " + std::to_string(width) + " x " + std::to_string(height) + " on WebGL 2");
    return std::make_unique<PageFrontend>();
}

}  // namespace app
