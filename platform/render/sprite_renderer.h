#pragma once
// SpriteRenderer draws a sprite as a textured quad at its object: flat in the object's xy plane facing -z
// (like Mesh::quad), or turned to face the camera (`billboard`). Sprites are alpha-blended, unlit and
// seen from both sides, drawn with the other see-through things: lower `sortingOrder` first (higher on top),
// then far to near.
#include "platform/core/component.h"
#include "platform/render/mesh.h"
#include "platform/render/sprite.h"

namespace engine {

class SpriteRenderer : public Component {
  public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(Sprite sprite, Color color = Color::white())
        : sprite(std::move(sprite)), color(color) {}

    Sprite sprite;
    Color color = Color::white();  // multiplied with the texture
    bool flipX = false;
    bool flipY = false;
    bool billboard = false;  // true: always faces the camera
    int sortingOrder = 0;

    // World-space box around the quad.
    Bounds bounds() const;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
