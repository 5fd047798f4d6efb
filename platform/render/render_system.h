#pragma once
// RenderSystem: gathers what the scene shows each frame (cameras, mesh renderers, sprites, particle
// bursts, trails, the light, the interface draw list) and hands it to a backend as a RenderFrame.
//
// It is made on first use (`engine.ensureSystem<RenderSystem>()`) with the null backend; a windowed run
// installs the GL backend. With a backend that shows nothing (headless runs) no frame is gathered unless
// counting is asked for (setCountingHeadless): then every frame is built and counted as a window would
// draw it, and handed to the null backend. Cameras draw in depth order (see camera.h); a camera that clears
// colour hides every camera below it, so those are skipped. The interface draws on top, in its list's order.
//
// Its System::order() is kOrder (system_order in engine.h): the interface fills the draw list before it.
#include <chrono>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/render_backend.h"
#include "platform/render/static_scenery.h"
#include "platform/render/ui_draw.h"

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class ParticleBurst;
class SpriteRenderer;
class Trail;

// What the last frame cost the renderer (see draw_batches.h for how draws are counted).
struct RenderStats {
    int cameras = 0;           // camera passes drawn
    int drawCalls = 0;         // draw commands: scene batches, the sky, interface runs
    int instances = 0;         // scene items drawn (meshes, sprites, effects)
    int batches = 0;           // runs of scene items sharing one material
    int materials = 0;         // distinct materials drawn
    int triangles = 0;         // scene and interface
    int uiDrawCalls = 0;       // interface commands
    int stateChanges = 0;      // material look, texture and clip changes between draws
    int programChanges = 0;    // shader program switches
    int meshesGathered = 0;    // active mesh renderers looked at, over every camera pass
    int meshesCulled = 0;      // of those, outside the camera's view
    double gatherSeconds = 0;  // wall time of building the frame
    double renderSeconds = 0;  // wall time of the last render (gathering plus backend)
};

class RenderSystem : public System {
  public:
    static constexpr int kOrder = system_order::kRender;

    RenderSystem();
    ~RenderSystem() override;

    int order() const override { return kOrder; }
    void animate(float dt) override;  // particle bursts
    void lateUpdate() override;       // trails take their points
    void render() override;
    void shutdown() override;

    void setBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend& backend() { return *backend_; }

    // The interface draws here; see ui_draw.h.
    UiDrawList& uiDrawList() { return ui_; }

    // Headless frames are built and counted only while this is on (the state dump's counts, tests of what
    // is gathered); off, a frame the backend will not show costs nothing and the counts stay at zero.
    void setCountingHeadless(bool on) { countingHeadless_ = on; }
    bool countingHeadless() const { return countingHeadless_; }

    const RenderStats& stats() const { return stats_; }
    // The largest of each count over the frames rendered so far (the heaviest moment of a run).
    const RenderStats& peakStats() const { return peak_; }
    // The frame handed to the backend last (kept for screen captures).
    const RenderFrame& lastFrame() const { return lastFrame_; }
    // Draws the last frame again at `scale` times the size and reads it; false without pixels.
    bool capture(int scale, PixelBuffer& out);

    // The light of the scene: the first active Light, or null (the default light then shines).
    Light* activeLight() const;
    Color ambientColor{0.5f, 0.5f, 0.54f, 1.0f};
    Color backgroundColor = Color::black();  // behind everything when no camera clears colour
    static Vec3 defaultLightDirection();

    // Registration, called by the components in onEnable/onDisable.
    void add(MeshRenderer& r);
    void remove(MeshRenderer& r);
    void add(SpriteRenderer& r);
    void remove(SpriteRenderer& r);
    void add(ParticleBurst& r);
    void remove(ParticleBurst& r);
    void add(Trail& r);
    void remove(Trail& r);
    void add(Light& r);
    void remove(Light& r);

    // A new number for each particle burst made in this run (seeds its own random generator).
    uint64_t nextEffectSerial() { return ++effectSerial_; }

    // Builds the frame of this moment without drawing it (the render() pass; also for tests).
    RenderFrame buildFrame();

  private:
    void gatherPass(const Camera& camera, CameraPass& pass);
    void orderSolid(std::vector<DrawItem>& out);
    void countStats(const RenderFrame& frame);
    void keepPeak();

    struct GatherCounts {
        int gathered = 0, culled = 0;
    };

    std::unique_ptr<RenderBackend> backend_;
    UiDrawList ui_;
    RenderFrame lastFrame_;
    RenderStats stats_;
    RenderStats peak_;
    GatherCounts gatherCounts_;
    // Kept between frames so gathering does not allocate them again.
    std::vector<DrawItem> solid_;
    std::vector<const DrawItem*> looks_;
    std::unordered_map<const Mesh*, uint64_t> meshOrder_;
    std::unordered_map<const Material*, uint64_t> materialOrder_;
    std::vector<std::pair<uint64_t, uint32_t>> order_;
    std::vector<MeshRenderer*> meshes_;  // drawn one by one (instanced with their neighbours)
    StaticScenery scenery_;              // merged
    std::vector<MeshRenderer*> leftScenery_;
    std::vector<SpriteRenderer*> sprites_;
    std::vector<ParticleBurst*> bursts_;
    std::vector<Trail*> trails_;
    std::vector<Light*> lights_;
    uint64_t effectSerial_ = 0;
    bool countingHeadless_ = false;
};

}  // namespace engine
