/*
 * Opens an SDL window with an OpenGL ES context, and maps window-event points to pixels counted
 * from the bottom-left. Opening takes a reference on SDL's video subsystem; a later failure
 * destroys what was already made and gives the reference back, while on success the returned
 * object holds it until destroyed. The remaining methods are thin calls on the stored window
 * handle or on the current context.
 */
#include "platform/render/gl_window.h"

#include <GLES3/gl3.h>
#include <SDL.h>

namespace engine {

Vec2 windowPointToScreen(Vec2 windowPoint, Vec2 windowSize, Vec2 drawableSize) {
    // A 540x960 window drawing 1080x1920 pixels has scale 2, so the point (100, 200) becomes (200,
    // 400), then (200, 1520) once y is flipped. The floor of 1 avoids dividing by zero when a
    // window side is 0.
    const Vec2 scale = drawableSize / glm::max(windowSize, Vec2(1));
    const Vec2 pixels = windowPoint * scale;
    // A drag that leaves the window (the pointer is captured while held) stays on the screen's edge.
    return glm::clamp(Vec2(pixels.x, drawableSize.y - pixels.y), Vec2(0), drawableSize);
}

std::unique_ptr<GlWindow> GlWindow::open(const Config& config, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display (") + SDL_GetError() + ")";
        return nullptr;
    }
    // With no display SDL falls back to drivers that show nothing; only take them when asked for by name.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        error = "no display (only SDL's " + driver + " video driver is available)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // SDL reads these attributes while creating the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, config.width, config.height, flags);
    if (!window) {
        // The error text is copied before the cleanup calls, which may replace SDL's last error.
        error = std::string("cannot open a window (") + SDL_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string("no OpenGL ES 3.0 context (") + SDL_GetError() + ")";
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_MakeCurrent(window, context);
    // The swap interval applies to the current context, so this has to follow the call above. A
    // refusal is not treated as a failure to open.
    SDL_GL_SetSwapInterval(config.vsync ? 1 : 0);

    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<GlWindow> w(new GlWindow());
    w->window_ = window;
    w->context_ = context;
    const auto text = [](GLenum name) {
        const GLubyte* s = glGetString(name);
        // glGetString returns null on failure, and a std::string must not be built from null.
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    w->description_ = text(GL_RENDERER) + " / " + text(GL_VERSION) + " (" + driver + ")";
    return w;
}

// Undoes open() in reverse: the context goes before its window, and the video subsystem last.
GlWindow::~GlWindow() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlWindow::swap() {
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

int GlWindow::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
    return w;
}

int GlWindow::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
    return h;
}

int GlWindow::windowWidth() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &w, &h);
    return w;
}

int GlWindow::windowHeight() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &w, &h);
    return h;
}

void GlWindow::setTitle(const std::string& title) {
    SDL_SetWindowTitle(static_cast<SDL_Window*>(window_), title.c_str());
}

bool GlWindow::setVsync(bool on) {
    return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
}

int GlWindow::refreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(static_cast<SDL_Window*>(window_));
    // SDL reports an unspecified rate as 0 too, so a failed query and an unknown rate look the
    // same to the caller.
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

uint32_t GlWindow::windowId() const {
    return SDL_GetWindowID(static_cast<SDL_Window*>(window_));
}

}  // namespace engine
