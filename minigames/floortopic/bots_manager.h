#pragma once
// The pool of bots: made once at creation from the bot kinds in turn (kind 1, 2, 3, 1, 2, 3 ...), kept
// inactive, and handed out round the pool by SpawnBot; spawns go on round the pool and never start over.
#include <map>
#include <memory>

#include "minigames/floortopic/config_bots.h"
#include "platform/core/behaviour.h"
#include "platform/core/instance_ref.h"
#include "platform/core/object.h"
#include "platform/math/types.h"

namespace engine {
class Transform;
}

namespace Game1 {

class Bot;

class BotsManager : public engine::Behaviour {
  public:
    static engine::InstanceRef<BotsManager> Instance;

    engine::Ref<engine::Transform> TFBotsContainer;
    std::shared_ptr<Game1::ConfigBots> ConfigBots;
    std::map<int, engine::Ref<Bot>> DicBotControllers;  // the pool
    int spawnedQuantity = 0;

    // The next pooled bot, reset, placed and activated; null when the pool is empty or that entry is gone.
    Bot* SpawnBot(engine::Vec3 position);
    void DespawnBot(Bot* bot);

    void onCreate() override;

  private:
    void PoolBots();
};

}  // namespace Game1
