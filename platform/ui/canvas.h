#pragma once
// Canvas: the root of a tree of interface elements, and how canvas units map to screen pixels.
//
// Layouts are written for a 1080 x 1920 (portrait) reference canvas. On a screen of another size the root
// canvas takes one scale factor (screen pixels per canvas unit) for both axes:
//   MatchWidthOrHeight: 2 ^ lerp(log2(screenW / 1080), log2(screenH / 1920), matchWidthOrHeight); with the
//                       default 0.5 that is the geometric mean of the two ratios, so neither a wide nor a
//                       tall screen squeezes the layout much;
//   Expand:             the smaller of the two ratios, so the whole reference canvas always fits on screen.
// The root canvas then covers the screen: screen / scale canvas units, origin bottom-left, so an element
// anchored to a corner stays at that corner and one anchored to the centre stays centred.
// Event positions in canvas units (taps of tests, bots and recordings) use the same mapping: the root canvas
// sets it on the engine, so a tap at canvas point p lands on the element drawn at p.
//
// `sortingOrder` orders root canvases: higher draws on top and sees presses first; equal orders keep the
// order they were enabled in. A canvas nested under another lays out as an element of it and draws on top
// of its root canvas's tree (nested canvases of one root by their own sortingOrder). A nested canvas with
// `overrideSorting` still lays out as an element of its parent but sorts among the root canvases by its own
// sortingOrder, so it can stand above another root's interface (a loading cover over every scene's canvas).
#include "platform/core/component.h"
#include "platform/math/types.h"

namespace engine {

enum class CanvasScaleMode { MatchWidthOrHeight, Expand };

// Screen pixels per canvas unit for a screen of `screen` pixels.
float canvasScaleFactor(Vec2 screen, Vec2 referenceResolution, CanvasScaleMode mode,
                        float matchWidthOrHeight);

class Canvas final : public Component {
  public:
    Vec2 referenceResolution{1080, 1920};
    CanvasScaleMode scaleMode = CanvasScaleMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.5f;  // 0: match width, 1: match height
    int sortingOrder = 0;
    bool overrideSorting = false;  // nested only: sort as a root canvas (see above)

    // Screen pixels per canvas unit (of the root canvas, for a nested one).
    float scaleFactor() const;
    // The root canvas's size in canvas units: the screen divided by the scale factor.
    Vec2 size() const;
    bool isRootCanvas() const;
    // The outermost canvas above (or this one).
    const Canvas* rootCanvas() const;
    // The canvas whose sortingOrder places this one among the others: the nearest canvas at or above it
    // with overrideSorting, else the root canvas.
    const Canvas* sortingCanvas() const;

    // Joins the interface system (draw and input) while enabled.
    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
