#pragma once
// Soilder: a guard with a gun. It fires at whatever transform it is told to, at most once every 30 frames:
// the muzzle effect is turned toward the target and bursts, a tracer streaks from the muzzle to the target
// for a moment, and the shot sounds. A shot never hurts anybody by itself: the game that orders it decides
// who dies. It knows nothing of the game that uses it, so every game with guards can place it.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace engine {
class Animator;
class AudioSource;
class GameObject;
class ParticleBurst;
class Transform;
}  // namespace engine

namespace minigames {

class Soilder : public engine::Behaviour {
  public:
    static constexpr int kFramesBetweenShots = 30;
    static constexpr float kTracerSeconds = 0.08f;  // how long a shot's streak stays on screen

    engine::Ref<engine::ParticleBurst> bulletParticle;  // muzzle effect; its up axis is aimed at the target
    engine::Ref<engine::Animator> anim;        // looked up when first active: int "AnimNum", trigger "Apply"
    engine::Ref<engine::AudioSource> audio;    // looked up when first active: the shot
    engine::Ref<engine::GameObject> GOTracer;  // optional: a thin box, unparented, shown during a shot
    engine::Ref<engine::Transform> TFBody;     // optional: turned (about y) to face each target
    int lastShotFrame = 0;                     // frame of the last shot

    // Fires at `target` unless the last shot is fewer than 30 frames old (then nothing happens, nothing is
    // queued). True when it fired. A missing target is logged and not fired at.
    bool Shoot(const engine::Transform* target);
    // Fires at one of `suspects`, picked at random in [0, count): nothing when there are none, and no shot
    // when the one picked has left the scene meanwhile (its reference reads empty).
    bool ShootDummy(const std::vector<engine::Ref<engine::Transform>>& suspects);
    // Back to rest: "AnimNum" 0 and the trigger "Apply".
    void Stop();

    // The frames left before it may fire again (0 when it may now).
    int FramesUntilReady() const;
    int ShotsFired() const { return shotsFired_; }

    void onStart() override;

  private:
    void ShowTracer(const engine::Transform& target);

    int shotsFired_ = 0;
};

}  // namespace minigames
