#pragma once
// A matched pair answers the player: each of its cells flashes white and pops (grows and settles back) for a
// moment. Only a look: no rule of the game reads it.
#include <memory>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace engine {
class GameObject;
class Material;
}  // namespace engine

class MatchTwo_MatchPop : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> Flash;        // a white sheet over the cell, hidden while still
    std::shared_ptr<engine::Material> FlashLook;  // its own material, faded out
    float Seconds = 0.4f;

    void Play();
    bool Playing() const { return time_ >= 0; }

    void onDisable() override;
    void onUpdate() override;

  private:
    void Stop();
    float time_ = -1;
};
