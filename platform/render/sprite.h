#pragma once
// A sprite is a picture cut from a texture: a pixel rectangle, a pivot and how many pixels make one world
// unit. It is a plain value; the texture it shows is shared.
#include <memory>

#include "platform/math/types.h"
#include "platform/render/texture.h"

namespace engine {

struct Sprite {
    std::shared_ptr<Texture> texture;  // null: a plain white square
    // x, y, width, height in pixels from the texture's top-left; a zero size means the whole texture.
    Vec4 rect{0, 0, 0, 0};
    float pixelsPerUnit = 100.0f;
    Vec2 pivot{0.5f, 0.5f};  // 0..1 of the rectangle, from its bottom-left

    static Sprite fromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100.0f);
    // The rectangle actually shown (the whole texture when `rect` has no size, clipped to the texture).
    Vec4 pixelRect() const;
    // Width and height in world units (a null texture counts as 1 x 1 unit).
    Vec2 worldSize() const;
    // Texture coordinates u0, v0 (bottom-left), u1, v1 (top-right).
    Vec4 uv() const;
};

}  // namespace engine
