/*
 * A light joins the render system when enabled and leaves it when disabled, skipping the removal
 * if the engine or system is absent.
 */
#include "platform/render/light.h"

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/render/render_system.h"

namespace engine {

Vec3 Light::direction() const {
    return transform()->forward();
}

void Light::onEnable() {
    Engine::current().ensureSystem<RenderSystem>().add(*this);
}

void Light::onDisable() {
    if (Engine* e = Engine::currentOrNull())
        if (auto* r = e->system<RenderSystem>()) r->remove(*this);
}

}  // namespace engine
