/*
 * Registers a sprite with the render system while it is enabled and supplies the world box used to
 * cull it. The drawing itself happens in RenderSystem::gatherPass, which reads the public fields
 * each frame.
 */
#include "platform/render/sprite_renderer.h"

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/render/render_system.h"

namespace engine {

Bounds SpriteRenderer::bounds() const {
    const Vec2 size = sprite.worldSize();
    const Vec2 centre = (Vec2(0.5f) - sprite.pivot) * size;
    const Bounds local{{centre.x, centre.y, 0}, {size.x * 0.5f, size.y * 0.5f, 0}};
    if (!billboard) return local.transformed(transform()->localToWorldMatrix());
    // A billboard may turn any way: a cube around its largest reach.
    const Vec3 scale = glm::abs(transform()->lossyScale());
    // Distance from the pivot to the farthest corner, times the largest scale. Size 2 x 1 with
    // pivot (0, 0) has centre (1, 0.5), so the reach is the length of (2, 1), about 2.24.
    const float reach =
        glm::length(glm::abs(Vec2(centre)) + size * 0.5f) * std::max({scale.x, scale.y, scale.z});
    return {transform()->position(), Vec3(reach)};
}

void SpriteRenderer::onEnable() {
    Engine::current().ensureSystem<RenderSystem>().add(*this);
}

// Looks the system up without creating it, and does nothing when the engine or the render system
// is already gone.
void SpriteRenderer::onDisable() {
    if (Engine* e = Engine::currentOrNull())
        if (auto* r = e->system<RenderSystem>()) r->remove(*this);
}

}  // namespace engine
