#pragma once
// Holds the one player figure: copied from the template once at creation (inactive), handed out by
// SpawnPlayer at the start of a level and put away by DespawnPlayer.
#include <memory>

#include "minigames/floortopic/config_player.h"
#include "platform/core/behaviour.h"
#include "platform/core/instance_ref.h"
#include "platform/core/object.h"
#include "platform/math/types.h"

namespace engine {
class Transform;
}

namespace Game1 {

class Player;

class PlayerManager : public engine::Behaviour {
  public:
    static engine::InstanceRef<PlayerManager> Instance;

    engine::Ref<engine::Transform> TFPlayerContainer;
    std::shared_ptr<Game1::ConfigPlayer> ConfigPlayer;
    engine::Ref<Game1::Player> Player;  // the pooled figure

    // The pooled player reset, placed and activated; null when none is pooled.
    Game1::Player* SpawnPlayer(engine::Vec3 position);
    void DespawnPlayer();

    void onCreate() override;

  private:
    void PoolPlayer();
};

}  // namespace Game1
