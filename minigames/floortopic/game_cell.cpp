/*
 * Turns a cell's state into what is seen, heard and simulated. SwitchState only stores the state
 * and the next onUpdate applies it, so of several switches between two updates just the last one
 * takes effect. The rest pose is cached by the first idle update, and shaking and breaking both
 * work from it, so a cell needs one idle frame before it shakes. ResetData restores block, effect,
 * picture and state, and leaves the pose to the next idle update.
 */
#include "minigames/floortopic/game_cell.h"

#include <array>
#include <cmath>

#include "minigames/common/state_names.h"
#include "minigames/floortopic/game_flow_manager.h"
#include "minigames/floortopic/sound_manager.h"
#include "minigames/floortopic/utils.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/sprite_renderer.h"

namespace Game1 {

float GameCell::Size() const {
    return transform()->localScale().x;
}

float GameCell::Height() const {
    return transform()->localScale().y;
}

// Switches the picture's whole object as well as its sprite, so a later call with a sprite brings
// a hidden picture back.
void GameCell::ChangeSprite(const std::optional<engine::Sprite>& sprite) {
    engine::SpriteRenderer* renderer = SpriteRenderer.get();
    if (!renderer) return;
    if (sprite) renderer->sprite = *sprite;
    renderer->gameObject()->setActive(sprite.has_value());
}

void GameCell::ResetData() {
    if (GOCube) GOCube->setActive(true);
    if (GOBrokenParticleSystem) GOBrokenParticleSystem->setActive(false);
    if (GameFlowManager* flow = GameFlowManager::MyInstance.get(); flow && flow->ConfigTopics)
        ChangeSprite(flow->ConfigTopics->DefaultTopic.Sprite);
    // Cleared so that the next break sounds its explosion again.
    HasBroken = false;
    currentState_ = STATE::IDLE;
}

void GameCell::onUpdate() {
    if (GOCracks) GOCracks->setActive(currentState_ == STATE::SHAKING);
    switch (currentState_) {
        case STATE::IDLE:
            UpdateIdle();
            break;
        case STATE::SHAKING:
            UpdateShaking();
            break;
        case STATE::BROKEN:
            UpdateBroken();
            break;
        case STATE::Total:
            break;
    }
}

void GameCell::SetMass(float mass) {
    // A changed mass rebuilds the body in the physics world: set it only when it changes.
    if (myRigidbody && myRigidbody->mass() != mass) myRigidbody->setMass(mass);
}

// Writes the cached pose in every idle frame, which holds the block against physics and undoes the
// last shake offset.
void GameCell::UpdateIdle() {
    SetMass(RIGIDBODY_100_MASS);
    if (!hasCachedIdleTransform) {
        cachedIdlePosition = transform()->position();
        cachedIdleRotation = transform()->rotation();
        hasCachedIdleTransform = true;
    }
    transform()->setPositionAndRotation(cachedIdlePosition, cachedIdleRotation);
}

void GameCell::UpdateShaking() {
    SetMass(RIGIDBODY_1_MASS);
    // A cell of size 2 gets a boundary of 0.2. The absolute value leaves the sign to
    // hasShakenLastFrame alone, so the sides alternate.
    const float r = std::fabs(Utils::FindRandomByBoundary(Size() * SHAKE_BOUNDARY_FACTOR));
    const float offset = hasShakenLastFrame ? -r : r;
    hasShakenLastFrame = !hasShakenLastFrame;
    shakeDirection = transform()->right();
    Utils::FindNRandomNum(listRandomShakeDir, 1, 3, 1);
    if (!listRandomShakeDir.empty() && listRandomShakeDir.front() == 2) shakeDirection = transform()->up();
    const engine::Vec3 target = cachedIdlePosition + offset * shakeDirection;
    // At ShakeSpeed 10 and a frame of 0.02 s the step is at most 0.2 units.
    const engine::Vec3 position =
        engine::moveTowards(transform()->position(), target, ShakeSpeed * engine::Time::deltaTime());
    transform()->setPositionAndRotation(position,
                                        engine::slerp(transform()->rotation(), cachedIdleRotation, 0.5f));
}

void GameCell::UpdateBroken() {
    if (GOCube) GOCube->setActive(false);
    if (GOBrokenParticleSystem) GOBrokenParticleSystem->setActive(true);
    // Tested before HasBroken is set below: this update runs in every broken frame, the sound only
    // in the first.
    if (SoundManager* sound = SoundManager::Instance.get(); sound && !HasBroken)
        sound->PlaySoundByID(SoundManager::SoundID::EXPLOSION, transform()->position());
    HasBroken = true;
    if (hasCachedIdleTransform) transform()->setPositionAndRotation(cachedIdlePosition, cachedIdleRotation);
}

const char* GameCell::StateName(STATE state) {
    static constexpr std::array<const char*, 4> kNames = {"IDLE", "SHAKING", "BROKEN", "Total"};
    return minigames::NameIn(kNames, state);
}

}  // namespace Game1
