/*
 * Turns an order to fire into one visible and audible shot. Shoot checks the frame gap and the
 * target first, then turns the body, aims and plays the muzzle burst, plays the sound and places
 * the tracer, and records the frame last. ShootDummy goes through Shoot, so the same gap applies
 * to it. The effects are optional, and a shot counts even with none of them set.
 */
#include "minigames/common/soilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "platform/render/particle_burst.h"

namespace minigames {

void Soilder::onStart() {
    if (!anim) anim = gameObject()->getComponentInChildren<engine::Animator>(true);
    if (!audio) audio = gameObject()->getComponentInChildren<engine::AudioSource>(true);
}

int Soilder::FramesUntilReady() const {
    const int64_t now = static_cast<int64_t>(engine::Time::frameCount());
    return static_cast<int>(std::max<int64_t>(0, lastShotFrame + kFramesBetweenShots - now));
}

bool Soilder::Shoot(const engine::Transform* target) {
    const int64_t now = static_cast<int64_t>(engine::Time::frameCount());
    // With the last shot at frame 100, frame 129 is refused (99 < 100) and frame 130 fires. A call
    // refused here or for a missing target leaves lastShotFrame alone, so it costs no waiting
    // time.
    if (now - kFramesBetweenShots < lastShotFrame) return false;
    if (!target) {
        engine::log::warn("Soilder: asked to fire at nothing");
        return false;
    }
    if (TFBody) {
        const engine::Vec3 to = target->position() - TFBody->position();
        // A target straight above or below gives no heading, so the body keeps its own. Otherwise
        // a target toward +x gives atan2(1, 0), a yaw of 90 degrees.
        if (std::abs(to.x) + std::abs(to.z) > 1e-4f)
            TFBody->setEulerAngles({0, glm::degrees(std::atan2(to.x, to.z)), 0});
    }
    if (bulletParticle) {
        engine::Transform* muzzle = bulletParticle->transform();
        const engine::Vec3 to = target->position() - muzzle->position();
        if (engine::magnitude(to) > 1e-4f) muzzle->setUp(to);
        bulletParticle->play();
    }
    if (audio) audio->play();
    if (GOTracer) ShowTracer(*target);
    lastShotFrame = static_cast<int>(now);
    ++shotsFired_;
    return true;
}

bool Soilder::ShootDummy(const std::vector<engine::Ref<engine::Transform>>& suspects) {
    if (suspects.empty()) return false;
    const engine::Ref<engine::Transform>& picked =
        suspects[engine::Random::range(0, static_cast<int>(suspects.size()))];
    if (!picked) return false;  // the suspect was removed from the field already
    return Shoot(picked.get());
}

void Soilder::Stop() {
    if (!anim) return;
    anim->setInteger("AnimNum", 0);
    anim->setTrigger("Apply");
}

void Soilder::ShowTracer(const engine::Transform& target) {
    const engine::Vec3 from =
        bulletParticle ? bulletParticle->transform()->position() : transform()->position();
    const engine::Vec3 aim = target.position() + engine::Vec3{0, 1.0f, 0};  // the chest, not the feet
    const engine::Vec3 to = aim - from;
    const float distance = engine::magnitude(to);
    if (distance < 1e-3f) return;
    engine::Transform* tracer = GOTracer->transform();
    // The box is centred halfway and stretched along z: for 10 units between muzzle and aim point,
    // its centre lies 5 units out and its z scale becomes 10.
    tracer->setPosition(from + to * 0.5f);
    tracer->setForward(to);
    const engine::Vec3 scale = tracer->localScale();
    tracer->setLocalScale({scale.x, scale.y, distance});
    GOTracer->setActive(true);
    // The callback holds its own reference and tests it, because the tracer may be gone when the
    // time is up.
    engine::Ref<engine::GameObject> streak = GOTracer;
    invoke("HideTracer", kTracerSeconds, [streak] {
        if (streak) streak->setActive(false);
    });
}

}  // namespace minigames
