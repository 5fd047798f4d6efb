#pragma once
// The frame-time readout: a small label in the top-left corner with the frame time and the frame rate,
// and below them the draw calls of the last frame, drawn over everything. A debugging aid: it reads the clock
// and draws, and nothing in the game depends on it. Shown from the start with --show-fps (the app calls
// UiSystem::setFrameTimeShown), toggled with F1.
#include <memory>
#include <string>

#include "platform/math/types.h"

namespace engine {

class TextRasterizer;
class UiDrawList;
class Texture;

class FrameTimeReadout {
  public:
    // Takes one frame's wall time (seconds); the label is refreshed twice a second.
    void addFrame(double seconds);
    // "16.7 ms  60 fps": the average over the last refresh period.
    const std::string& text() const { return text_; }
    // Takes the draw calls of the frame just drawn; "42 draw calls", refreshed with the frame time.
    void setDrawCalls(int drawCalls) { drawCalls_ = drawCalls; }
    const std::string& drawCallsText() const { return drawCallsText_; }
    // Adds the label to `list` at the top-left of a screen of `screen` pixels (nothing without a font).
    void paint(UiDrawList& list, TextRasterizer* rasterizer, Vec2 screen);

  private:
    std::string text_ = "-- ms  -- fps";
    std::string drawCallsText_ = "-- draw calls";
    int drawCalls_ = -1;  // none drawn yet
    double windowSeconds_ = 0;
    int windowFrames_ = 0;
    std::string paintedText_;
    int paintedSize_ = 0;
    std::shared_ptr<Texture> picture_;
};

}  // namespace engine
