#pragma once
// A figure of the crowd: it wanders to a random point near it every TimeRandom seconds, and bites whatever
// figure (the player or one of its own) comes into the area in front of it, standing still to bite.
#include <memory>

#include "minigames/arcade/imposter/character.h"

namespace engine {
class Material;
}

class Imposter_Enemy : public Imposter_Character {
  public:
    float TimeRandom = 2.0f;  // seconds between wander targets
    float Radius = 4.0f;      // how far a wander target lies at most
    float counter = 0;        // seconds to the next wander target

    // Takes a skin: every mesh of the figure but its head.
    void Init(const std::shared_ptr<engine::Material>& material);
    void StartGame() override;
    // Bites when some figure stands in front of it (only while the level is played).
    void UpdateAttack();
    using Imposter_Character::UpdateAttack;
    // True when `character` is another figure, alive, and inside this one's area.
    bool CheckAttack(const Imposter_Character& character) const;
    void AttackDone() override;
    void Die() override;

    void onUpdate() override;

  private:
    void Wander();
};
