/*
 * Works out a canvas's scale, size and governing canvases by walking up the parent objects.
 * Nothing is cached: each call reads the current screen size and hierarchy, so a resize or a new
 * parent shows at the next call. Enabling and disabling add the canvas to the interface system and
 * remove it.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_system.h"

namespace engine {

float canvasScaleFactor(Vec2 screen, Vec2 referenceResolution, CanvasScaleMode mode,
                        float matchWidthOrHeight) {
    // A zero or negative size would give a zero scale (and divisions by it); fall back to 1:1.
    if (!(screen.x > 0 && screen.y > 0 && referenceResolution.x > 0 && referenceResolution.y > 0))
        return 1.0f;
    const float byWidth = screen.x / referenceResolution.x;
    const float byHeight = screen.y / referenceResolution.y;
    if (mode == CanvasScaleMode::Expand) return std::min(byWidth, byHeight);
    // Clamping would let NaN through and spoil the scale, so a non-finite match becomes the even
    // blend.
    const float match = std::isfinite(matchWidthOrHeight) ? std::clamp(matchWidthOrHeight, 0.0f, 1.0f) : 0.5f;
    // Blending logarithms makes ratios 2 and 0.5 cancel out to 1 at match 0.5, where a plain
    // average would give 1.25.
    return std::exp2(std::lerp(std::log2(byWidth), std::log2(byHeight), match));
}

const Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    // Goes on past the first canvas found, so the outermost wins.
    for (const GameObject* g = gameObject()->parent(); g; g = g->parent())
        if (const Canvas* c = g->getComponent<Canvas>()) root = c;
    return root;
}

const Canvas* Canvas::sortingCanvas() const {
    if (overrideSorting) return this;
    for (const GameObject* g = gameObject()->parent(); g; g = g->parent())
        if (const Canvas* c = g->getComponent<Canvas>(); c && c->overrideSorting) return c;
    return rootCanvas();
}

bool Canvas::isRootCanvas() const {
    return rootCanvas() == this;
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    const Engine& e = Engine::current();
    return canvasScaleFactor({static_cast<float>(e.screenWidth()), static_cast<float>(e.screenHeight())},
                             root->referenceResolution, root->scaleMode, root->matchWidthOrHeight);
}

Vec2 Canvas::size() const {
    const Engine& e = Engine::current();
    return Vec2(static_cast<float>(e.screenWidth()), static_cast<float>(e.screenHeight())) / scaleFactor();
}

void Canvas::onEnable() {
    Engine::current().ensureSystem<UiSystem>().addCanvas(*this);
}

void Canvas::onDisable() {
    // Unlike enabling, this does not create the system when there is none.
    if (auto* ui = Engine::current().system<UiSystem>()) ui->removeCanvas(*this);
}

}  // namespace engine
