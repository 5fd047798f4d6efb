#pragma once
// The player's figure: it walks where the joystick points, bites every figure that comes into the area in
// front of it while walking on, grows with every kill, and carries the arrow that points to the nearest
// figure left. A revive brings it back with two seconds of protection.
#include "minigames/arcade/imposter/character.h"

namespace engine {
class Transform;
}
class Imposter_Enemy;

class Imposter_Player : public Imposter_Character {
  public:
    static constexpr float kImmortalSeconds = 2.0f;  // protection after a revive
    static constexpr float kDeadZone = 0.1f;         // joystick deflection below this stands still
    static constexpr float kStride = 3.0f;           // how far ahead the joystick sets the destination

    engine::Ref<engine::Transform> Rada;   // the arrow to the nearest figure
    engine::Vec3 desRadaForward{0, 0, 1};  // the arrow's last direction
    float counterImmortal = 0;             // seconds of protection left
    engine::Ref<Imposter_Enemy> Biter;     // the figure whose bite ended the player's run (empty: alive)

    void StartGame() override;
    // The joystick's values this frame.
    void SetData(engine::Vec2 joystick);
    // The bool "Attack" is set while some figure stands in front (only while the level is played).
    void UpdateAttack();
    using Imposter_Character::UpdateAttack;
    // Points the arrow at the nearest figure left (the first on equal distances).
    void UpdateRada();
    bool CheckAttack(const Imposter_Character& character) const;
    void AttackDone() override;
    void Die() override;
    // A figure's bite lands on the player: Die(), and when that ends the run, `biter` is remembered.
    void BittenBy(Imposter_Enemy& biter);
    void Revive() override;

    void onUpdate() override;
    void onLateUpdate() override;

  private:
    bool steering_ = false;  // the joystick was pushed past the dead zone this frame
};
