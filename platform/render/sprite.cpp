/*
 * Works out which part of a texture a sprite shows, how large it is in the world and which texture
 * coordinates it needs. pixelRect settles the rectangle, and worldSize and uv both build on it, so
 * size and picture stay in agreement when the rectangle is clipped.
 */
#include "platform/render/sprite.h"

#include <algorithm>

namespace engine {

Sprite Sprite::fromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
    Sprite s;
    s.texture = std::move(texture);
    s.pixelsPerUnit = pixelsPerUnit;
    return s;
}

Vec4 Sprite::pixelRect() const {
    if (!texture) return {0, 0, 1, 1};
    const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    if (rect.z <= 0 || rect.w <= 0) return {0, 0, tw, th};
    // The far edges are clamped from x0 and y0 upward, so the size cannot turn negative. On a 64 x
    // 64 texture, {10, 0, 100, 50} becomes {10, 0, 54, 50}.
    const float x0 = std::clamp(rect.x, 0.0f, tw), y0 = std::clamp(rect.y, 0.0f, th);
    const float x1 = std::clamp(rect.x + rect.z, x0, tw), y1 = std::clamp(rect.y + rect.w, y0, th);
    return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 Sprite::worldSize() const {
    if (!texture) return {1, 1};
    const Vec4 r = pixelRect();
    // A zero or negative setting falls back to 100, so 200 pixels make 2 units.
    const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    return {r.z / ppu, r.w / ppu};
}

Vec4 Sprite::uv() const {
    if (!texture) return {0, 0, 1, 1};
    const Vec4 r = pixelRect();
    const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    // Pixel rows count from the top; v counts from the bottom.
    return {r.x / tw, 1.0f - (r.y + r.w) / th, (r.x + r.z) / tw, 1.0f - r.y / th};
}

}  // namespace engine
