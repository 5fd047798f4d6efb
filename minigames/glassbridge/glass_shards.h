#pragma once
// The shattered glass of a panel: the pieces under it fly apart and tumble down into the drop when the
// panel breaks (the object is shown), then the whole thing hides itself. Each piece's throw comes from its
// own index, so the shards never draw from the game's random generator.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/math/types.h"

namespace Game10 {

class GlassShards : public engine::Behaviour {
  public:
    float Seconds = 2.5f;     // how long the pieces fall before they are hidden
    float Gravity = 14.0f;    // units per second squared
    float Spread = 2.2f;      // sideways speed of the pieces
    float SpinRate = 420.0f;  // degrees per second at most

    float Age() const { return age_; }

    void onEnable() override;
    void onUpdate() override;

  private:
    struct Piece {
        engine::Vec3 rest{0, 0, 0};  // local position in the panel
        engine::Vec3 velocity{0, 0, 0};
        engine::Vec3 spin{0, 0, 0};
    };
    std::vector<Piece> pieces_;
    float age_ = 0;
};

}  // namespace Game10
