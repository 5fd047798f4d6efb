#pragma once
// The player's configuration: the figure's template and how it runs, falls and dies.
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/math/types.h"

namespace Game1 {

class Player;

struct ConfigPlayer {
    struct Data {
        std::string Name;
        engine::Ref<engine::GameObject> GOPlayer;  // the template, kept inactive in the scene

        // The template's Player component (looked up the first time and kept); null without a template.
        Player* PlayerController();

      private:
        engine::Ref<Player> playerController_;
    };

    Data PlayerData;
    float DeadThreshold = -3.0f;                  // a falling player dies at or below this height
    engine::Vec3 DefaultPlayerSpawnPos{0, 0, 0};  // x and z of the spawn point
    float FallSpeed = 1.0f;                       // units per second; 0 or less counts as 1
    float RunSpeed = 1.0f;                        // a factor on the stick; 0 or less counts as 1
};

}  // namespace Game1
