/*
 * Draws a soft disc under a caster and moves it after the caster each frame. onCreate builds the
 * child quad with its material, and onLateUpdate works out from the height over the ground how
 * faded and how large it is. The public settings are read anew each frame, so changes show at the
 * next update.
 */
#include "platform/render/blob_shadow.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"

namespace engine {
namespace {

constexpr float kLift = 0.015f;  // over the ground, clear of its depth

// A white disc whose alpha falls off smoothly from the middle to nothing at the rim (tinted black).
const std::shared_ptr<Texture>& discPicture() {
    // Built on the first call, then shared by the shadows; only their materials differ.
    static const std::shared_ptr<Texture> picture = [] {
        constexpr int kSize = 64;
        std::vector<uint8_t> rgba(kSize * kSize * 4);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
                const float r = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
                // Halfway to the rim, r = 0.5 gives 1 − 0.25 × 2 = 0.5, stored as alpha 128.
                const float a = 1 - r * r * (3 - 2 * r);  // smoothstep falloff
                uint8_t* p = &rgba[(static_cast<size_t>(y) * kSize + x) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255));
            }
        }
        auto t = Texture::fromPixels(kSize, kSize, std::move(rgba));
        t->name = "BlobShadow";
        return t;
    }();
    return picture;
}

}  // namespace

void BlobShadow::onCreate() {
    auto* disc = GameObject::create("Shadow", transform());
    // Each shadow needs its own material, since onLateUpdate writes its fade into the alpha.
    material_ = Material::make({0, 0, 0, opacity}, "BlobShadow");
    material_->texture = discPicture();
    material_->transparent = true;
    material_->unlit = true;
    material_->twoSided = true;
    disc->addComponent<MeshRenderer>(PrimitiveType::Quad, material_);
    disc_ = disc->transform();
}

void BlobShadow::onLateUpdate() {
    if (!disc_) return;
    const Transform* caster = transform();
    const Vec3 over = follow ? follow->position() : caster->position();
    const float ground = groundHeight ? *groundHeight : caster->position().y;
    // With the default settings and 1.5 m of rise, left is 0.5, so the alpha is 0.19 and the disc
    // is 0.9 × 0.8 = 0.72 m across.
    const float rise = std::max(0.0f, over.y - ground - restHeight);
    const float left = fadeHeight > 0 ? std::clamp(1 - rise / fadeHeight, 0.0f, 1.0f) : 1.0f;
    material_->color.a = opacity * left;
    disc_->gameObject()->setActive(left > 0);
    disc_->setPosition({over.x, ground + kLift, over.z});
    static const Quat kLyingFlat = eulerToQuat({90, 0, 0});  // the quad lies flat, facing up
    // Set in world space, or the disc would tilt with the caster.
    disc_->setRotation(kLyingFlat);
    // The disc keeps its size in metres whatever the caster's scale.
    const float across = radius * 2 * (0.6f + 0.4f * left);
    const Vec3 scale = glm::abs(caster->lossyScale());
    // The mean is exact only for a uniform scale; the floor avoids dividing by zero.
    const float parentScale = std::max(1e-4f, (scale.x + scale.y + scale.z) / 3);
    disc_->setLocalScale(Vec3(across, across, 1) / parentScale);
}

BlobShadow* addBlobShadow(GameObject& caster, float radius, std::optional<float> groundHeight) {
    auto* shadow = caster.addComponent<BlobShadow>();
    shadow->radius = radius;
    shadow->groundHeight = groundHeight;
    return shadow;
}

}  // namespace engine
