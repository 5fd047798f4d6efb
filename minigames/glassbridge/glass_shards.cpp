/*
 * Throws a panel's shards along arcs worked out from their age. The first enable records each
 * child's rest position and throw; every enable puts the shards back and restarts the age, so a
 * shatter can be replayed. Updates compute positions afresh, and no error builds up between
 * frames.
 */
#include "minigames/glassbridge/glass_shards.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace Game10 {

namespace {

// A repeatable value in [-1, 1] for piece `i` and channel `k`.
float Jitter(int i, int k) {
    // The large factor scrambles the sine, and its fraction is stretched from [0, 1) to [-1, 1).
    // Piece 0 on channel 0 gives sin 0 = 0, hence -1.
    const float x = std::sin(static_cast<float>(i) * 12.9898f + static_cast<float>(k) * 78.233f) * 43758.547f;
    return (x - std::floor(x)) * 2.0f - 1.0f;
}

}  // namespace

void GlassShards::onEnable() {
    age_ = 0;
    const bool first = pieces_.empty();
    for (int i = 0; i < transform()->childCount(); ++i) {
        engine::Transform* piece = transform()->child(i);
        if (first) {
            // Twice the offset from the centre is added to the sideways throw, so outer shards fly
            // outwards; the upward speed lies between 0.5 and 2.5.
            const engine::Vec3 rest = piece->localPosition();
            pieces_.push_back({rest,
                               {Jitter(i, 0) * Spread + rest.x * 2.0f, 1.5f + Jitter(i, 1),
                                Jitter(i, 2) * Spread + rest.z * 2.0f},
                               {Jitter(i, 3) * SpinRate, Jitter(i, 4) * SpinRate, Jitter(i, 5) * SpinRate}});
        }
        piece->setLocalPosition(pieces_[static_cast<size_t>(i)].rest);
    }
}

void GlassShards::onUpdate() {
    const float dt = engine::Time::deltaTime();
    age_ += dt;
    if (age_ >= Seconds) {
        gameObject()->setActive(false);
        return;
    }
    const size_t count = std::min(pieces_.size(), static_cast<size_t>(transform()->childCount()));
    for (size_t i = 0; i < count; ++i) {
        Piece& p = pieces_[i];
        engine::Transform* piece = transform()->child(static_cast<int>(i));
        const engine::Vec3 offset{p.velocity.x * age_, p.velocity.y * age_ - 0.5f * Gravity * age_ * age_,
                                  p.velocity.z * age_};
        // The pieces fall in world units, whatever the panel's scale.
        const engine::Vec3 scale = transform()->lossyScale();
        piece->setLocalPosition(p.rest +
                                engine::Vec3(offset.x / scale.x, offset.y / scale.y, offset.z / scale.z));
        piece->setLocalEulerAngles(p.spin * age_);
    }
}

}  // namespace Game10
