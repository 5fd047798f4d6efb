#pragma once
// What the render system hands a backend each frame: plain data, ready to draw.
//
// A frame is a list of camera passes in depth order (lowest first). Each pass clears depth, clears colour
// when its camera `clearsColor`, draws its solid items grouped by material, then its see-through items far
// to near. The interface draw list goes on top of the last pass.
#include <memory>
#include <string>
#include <vector>

#include "platform/math/types.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/pixel_buffer.h"
#include "platform/render/texture.h"
#include "platform/render/ui_draw.h"

namespace engine {

struct DrawItem {
    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<const Material> material;  // never null (flags: transparent, unlit)
    std::shared_ptr<Texture> texture;          // resolved: the material's or the sprite's (null: none)
    Color color = Color::white();              // resolved colour (material colour x sprite colour)
    Vec4 uvTransform{1, 1, 0, 0};              // uv * xy + zw
    Mat4 model{1.0f};
    float viewDepth = 0;   // distance along the camera's forward, for the far-to-near order
    int sortingOrder = 0;  // see-through items: lower first, then far to near
};

struct SceneLight {
    Vec3 direction{0, -1, 0};  // the way the light travels (unit)
    Color color = Color::white();
    float intensity = 1;
    Color ambient{0.4f, 0.4f, 0.45f, 1};
    // Hemisphere ambient: faces turned up take `skyAmbient`, faces turned down `groundAmbient`, the ones
    // between a blend (both are the ambient colour, a little cooler and brighter above, warmer below).
    Color skyAmbient{0.44f, 0.45f, 0.52f, 1};
    Color groundAmbient{0.36f, 0.34f, 0.33f, 1};
};

// The sky and haze of a camera pass (see Camera::skyGradient and the fog values there).
struct Atmosphere {
    bool sky = false;                                // paint the sky instead of the flat clear colour
    Color zenith = Color::black();                   // overhead
    Color horizon = Color::black();                  // at and below the horizon; also the haze colour
    float fogStart = 0, fogEnd = 1, fogDensity = 0;  // metres from the eye; 0 density: no haze
};

// The sky colours of a clear colour: deeper overhead, paler at the horizon, the colour itself between.
Atmosphere atmosphereFor(Color clearColor, bool sky, float fogStart, float fogEnd, float fogDensity);
// The hemisphere ambient around `ambient`.
void setHemisphereAmbient(SceneLight& light, Color ambient);

struct CameraPass {
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    bool clearsColor = true;
    Color clearColor = Color::black();
    Vec3 eye{0, 0, 0};  // the camera's position (haze distance, sky directions)
    Atmosphere atmosphere;
    std::vector<DrawItem> opaque;       // sorted so items of one material are next to each other
    std::vector<DrawItem> transparent;  // by sorting order, then far to near
};

struct RenderFrame {
    int width = 1;  // pixels
    int height = 1;
    SceneLight light;
    Color background = Color::black();  // shown when no camera clears the screen
    std::vector<CameraPass> passes;
};

class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    virtual std::string name() const = 0;
    // Draws one frame into the back buffer: the camera passes, then `ui` on top.
    virtual void draw(const RenderFrame& frame, const UiDrawList& ui) = 0;
    // Draws `frame` and `ui` again, `scale` times the size, away from the screen, and reads the pixels.
    // False when the backend has no pixels (the null backend) or the drawing failed.
    virtual bool capture(const RenderFrame& frame, const UiDrawList& ui, int scale, PixelBuffer& out) = 0;
    // False for a backend that puts nothing on a screen: the render system then builds its frames only
    // while counts are asked for (see RenderSystem::setCountingHeadless).
    virtual bool showsFrames() const { return true; }
};

// Draws nothing; counts what it was asked to draw (headless runs and tests). It is handed a frame only
// while the render system counts headless frames.
class NullRenderBackend : public RenderBackend {
  public:
    std::string name() const override { return "null"; }
    void draw(const RenderFrame& frame, const UiDrawList& ui) override;
    bool capture(const RenderFrame&, const UiDrawList&, int, PixelBuffer&) override { return false; }
    bool showsFrames() const override { return false; }

    int framesDrawn = 0;
    int drawCalls = 0;       // in the last frame: draw commands (see draw_batches.h)
    int materialsBound = 0;  // in the last frame: times the material changed between mesh draws
};

}  // namespace engine
