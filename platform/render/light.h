#pragma once
// A directional light shining along its object's forward (+z). The first active light (in activation
// order) lights the scene; with none, a default soft white light shines down and forward
// (see RenderSystem::defaultLightDirection). Ambient light is RenderSystem::ambientColor.
#include "platform/core/component.h"
#include "platform/math/types.h"

namespace engine {

class Light : public Component {
  public:
    Color color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;

    // World direction the light travels in (the object's forward).
    Vec3 direction() const;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
