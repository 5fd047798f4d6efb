/*
 * Plays one lamp's flash and press. ShowParticle starts the effects and sets counter; onUpdate
 * then reads counter to choose which of the two stored bulb positions to ease toward. An accepted
 * tap goes through the same ShowParticle before it reaches the controller, so a wrong lamp flashes
 * too.
 */
#include "minigames/arcade/memorize/item.h"

#include "minigames/arcade/memorize/controller.h"
#include "minigames/arcade/memorize/lamp_glow.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "platform/render/particle_burst.h"
#include "shell/sound/sound_manager.h"

namespace {

// Lamp numbers with a colour sound: Red (18), Yellow (19) and Green (20) follow ItemGet (17).
constexpr int kFirstLampSound = static_cast<int>(SFXID::ItemGet);

}  // namespace

void Memorize_Item::onCreate() {
    if (Sphere) beginSphereLocalPos = Sphere->localPosition();
    clickSphereLocalPos = beginSphereLocalPos - engine::Vec3(0, kPressDepth, 0);
}

void Memorize_Item::ShowParticle() {
    // Outside 1 to 3 the sum would name a sound that is no lamp colour, so such a lamp flashes
    // silently.
    if (Val >= 1 && Val <= 3) SoundManager::PlaySFX(static_cast<SFXID>(kFirstLampSound + Val));
    if (ParticleSystem) ParticleSystem->play(true);
    // Set, not added to: a flash during a press restarts the time instead of stacking it.
    counter = kPressSeconds;
    if (auto* glow = gameObject()->getComponent<Memorize_LampGlow>()) glow->Flash();
}

void Memorize_Item::SetParticlePos(engine::Vec3 cameraPos) {
    if (!ParticleSystem) return;
    const engine::Vec3 bulb = Sphere ? Sphere->position() : transform()->position();
    const engine::Vec3 toward = cameraPos - bulb;
    // With the bulb at (0, 0, 0) and the camera at (0, 3, 4), the burst lands at (0, 0.6, 0.8).
    const engine::Vec3 position =
        engine::magnitude(toward) < 1e-5f ? bulb : bulb + engine::normalizeSafe(toward) * kParticleDistance;
    ParticleSystem->transform()->setPosition(position);
}

void Memorize_Item::onUpdate() {
    const float dt = engine::Time::deltaTime();
    counter -= dt;
    if (!Sphere) return;
    const engine::Vec3 target = counter > 0 ? clickSphereLocalPos : beginSphereLocalPos;
    Sphere->setLocalPosition(
        engine::smoothDamp(Sphere->localPosition(), target, velocity, TimeSmoothDamp, dt));
}

void Memorize_Item::onTap() {
    Memorize_Controller* controller = Memorize_Controller::MyInstance.get();
    if (!controller || !controller->IsWaitingPlayerInput()) return;
    ShowParticle();
    controller->OnMemorizeItemClick(*this);
}
