#pragma once
// The game window with an OpenGL ES 3.0 context (SDL underneath). One per run; the context stays current
// on the main thread for the window's life.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/math/types.h"

namespace engine {

// A point of a window event (points from the top-left, as windows count) in screen pixels from the
// bottom-left, for a window of `windowSize` points drawing `drawableSize` pixels (they differ on
// high-density screens). Points outside the window land on the nearest screen edge.
Vec2 windowPointToScreen(Vec2 windowPoint, Vec2 windowSize, Vec2 drawableSize);

class GlWindow {
  public:
    struct Config {
        std::string title = "Survival Arcade";
        int width = 540;  // window size in screen points
        int height = 960;
        bool resizable = true;
        bool vsync = false;  // swaps wait for the display's refresh, where the driver honours it
    };

    // Starts the video system and opens the window and its context. Null, with `error` saying why, when
    // there is no display or no OpenGL ES 3.0.
    static std::unique_ptr<GlWindow> open(const Config& config, std::string& error);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // Shows the back buffer.
    void swap();
    // Size of the drawing surface in pixels, and of the window in the points its events use.
    int drawableWidth() const;
    int drawableHeight() const;
    int windowWidth() const;
    int windowHeight() const;
    uint32_t windowId() const;
    // The refresh rate of the display the window is on, in Hz; 0 when the display does not say.
    int refreshRate() const;
    // Asks for swaps that wait for the display's refresh (or not); false when the driver refuses. A driver
    // may take the request and still not honour it.
    bool setVsync(bool on);
    void setTitle(const std::string& title);
    // What the context reports (e.g. "llvmpipe ... / OpenGL ES 3.2 Mesa ...").
    const std::string& description() const { return description_; }

  private:
    GlWindow() = default;
    void* window_ = nullptr;   // SDL_Window
    void* context_ = nullptr;  // SDL_GLContext
    std::string description_;
};

}  // namespace engine
