#pragma once
// How a surface looks: a colour, an optional texture (multiplied by the colour), and whether it is
// see-through (alpha-blended, drawn after the solid ones, far to near) or unlit (its colour as it is, no
// light or shade). Materials are shared by std::shared_ptr: changing a shared material changes every
// renderer that uses it (see MeshRenderer::material() for a per-renderer copy).
#include <cstdint>
#include <memory>
#include <string>

#include "platform/math/types.h"
#include "platform/render/texture.h"

namespace engine {

class Material {
  public:
    Material() = default;
    explicit Material(Color color, std::string name = "Material") : name(std::move(name)), color(color) {}
    static std::shared_ptr<Material> make(Color color, std::string name = "Material") {
        return std::make_shared<Material>(color, std::move(name));
    }
    // A copy with the same values (its name gets " (Instance)").
    std::shared_ptr<Material> instance() const;

    std::string name = "Material";
    Color color = Color::white();
    std::shared_ptr<Texture> texture;  // null: plain colour
    Vec2 textureScale{1, 1};           // uv = mesh uv * scale + offset
    Vec2 textureOffset{0, 0};
    bool transparent = false;
    bool unlit = false;
    bool twoSided = false;  // drawn from behind too (flat pictures, sprites, effects)
};

}  // namespace engine
