#pragma once
// The programs that draw the scene's meshes, one for plain colours and one for textured surfaces. Needs a
// current context.
//
// The light is worked out per vertex: a directional sun and a hemisphere ambient depend on the normal alone,
// so flat faces (floors, walls, boxes) come out exactly as they would per pixel, and rounded meshes are
// tessellated finely for their size on screen. A plain surface's colour is finished per vertex too (its
// saturation and haze); a textured one keeps the texture, the saturation (which needs the textured colour)
// and the haze per pixel. A software rasteriser shades every pixel on the processor, and the per-pixel
// light was most of its frame.
#include <string>

#include "platform/math/types.h"
#include "platform/render/render_backend.h"

namespace engine {

class GlSceneProgram {
  public:
    // The per-instance attributes: locations 4-7 the model matrix, 8-10 the normal matrix, 11 the colour,
    // 12 the texture placement.
    static constexpr unsigned int kFirstInstanceLocation = 4;
    static constexpr unsigned int kInstanceLocationEnd = 13;

    GlSceneProgram() = default;
    GlSceneProgram(const GlSceneProgram&) = delete;
    GlSceneProgram& operator=(const GlSceneProgram&) = delete;
    ~GlSceneProgram();

    bool init(bool textured, std::string& error);
    bool textured() const { return textured_; }
    unsigned int id() const { return program_; }

    // Makes it current with the pass's camera, light and haze; the look is set again at the next setLook.
    void beginPass(const CameraPass& pass, const SceneLight& light, const Mat4& viewProjection);
    // Makes it current again within the pass.
    void use() const;
    // The uniforms of `material`'s look (unlit, two-sided), when they differ from the last ones set.
    void setLook(const Material& material);

  private:
    unsigned int program_ = 0;
    bool textured_ = false;
    struct {
        int viewProjection, texture, unlit, twoSided, saturation, lightDirection, lightColor, skyAmbient,
            groundAmbient, eye, fogColor, fog;
    } uniform_{};
    int lookSet_ = -1;  // the unlit and two-sided bits last set (-1: none since beginPass)
};

}  // namespace engine
