#pragma once
// UiSystem: draws every canvas and routes presses to the interface before the world gets them.
//
// Drawing (render phase, before the renderer): canvases by `sortingOrder` (equal orders: the one enabled
// first below), each canvas's elements in hierarchy order, a parent before its children and later siblings
// on top. The draw list is the RenderSystem's (a private one when there is no renderer).
// Presses (input phase, pointer handler of priority 0): the topmost element under the pointer that takes
// presses (a Button, PointerArea or Joystick, or a picture with raycastTarget) gets it, handed to the
// nearest PointerReceiver at or above it; the release goes to whoever took the press. A press on no element
// is left for the world (priority 100: taps on colliders).
// `tap("Name")` and --input object events find an interface object at the centre of its RectTransform.
// The first root canvas also sets the engine's canvas mapping (see canvas.h).
//
// Made on first use (a Canvas enabling makes it); the app sets the font path and the frame-time readout.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/render/ui_draw.h"
#include "platform/ui/frame_time_readout.h"
#include "platform/ui/text_rasterizer.h"

namespace engine {

class Canvas;
class GameObject;
class PointerReceiver;

class UiSystem final : public System {
  public:
    static constexpr int kOrder = system_order::kInterface;

    UiSystem();
    ~UiSystem() override;

    int order() const override { return kOrder; }
    void render() override;
    void shutdown() override;

    // Called by Canvas when it is enabled and disabled.
    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);
    // Enabled canvases in drawing order (bottom first).
    std::vector<Canvas*> canvases() const;

    // The topmost object under `screen` (pixels) that takes presses, or null.
    GameObject* raycast(Vec2 screen) const;
    // The receiver a press at `screen` goes to; null when nothing takes it or a picture without one does.
    PointerReceiver* receiverAt(Vec2 screen) const;

    // The font file to use (empty: found through fontconfig). From --font.
    void setFontPath(std::string path) { rasterizer_.setFontPath(std::move(path)); }
    TextRasterizer& textRasterizer() { return rasterizer_; }
    // Whether texts are rasterised: by default only while a real (non-null) render backend draws; a test may
    // force it either way, or give it back to the default with nullopt.
    void setTextRasterization(std::optional<bool> on) { rasterizeOverride_ = on; }
    bool rasterizesText() const;

    // The frame-time readout (--show-fps; F1 toggles it).
    void setFrameTimeShown(bool shown) { frameTimeShown_ = shown; }
    bool frameTimeShown() const { return frameTimeShown_; }
    const FrameTimeReadout& frameTimeReadout() const { return readout_; }

    // What the interface drew in the last render.
    const UiDrawList& drawList() const;

  private:
    struct Hit {
        GameObject* object = nullptr;
        PointerReceiver* receiver = nullptr;
    };
    std::optional<Hit> hitTest(Vec2 screen) const;
    bool handlePointer(const PointerEvent& event);
    void updateCanvasMapping();
    UiDrawList& targetList();

    std::vector<Ref<Canvas>> canvases_;  // in the order they were enabled
    Ref<PointerReceiver> pressed_;
    bool pressTaken_ = false;
    TextRasterizer rasterizer_;
    std::optional<bool> rasterizeOverride_;
    bool frameTimeShown_ = false;
    FrameTimeReadout readout_;
    UiDrawList ownList_;
    UiDrawList* lastList_ = &ownList_;
};

}  // namespace engine
