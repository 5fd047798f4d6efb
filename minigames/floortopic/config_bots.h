#pragma once
// The bots' configuration: their kinds (templates), the pool size and their timings.
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace Game1 {

class Bot;

struct ConfigBots {
    struct Data {
        std::string Name;
        engine::Ref<engine::GameObject> GOBot;  // the template, kept inactive in the scene

        // The template's Bot component (looked up the first time and kept); null without a template.
        Bot* BotController();

      private:
        engine::Ref<Bot> botController_;
    };

    std::vector<Data> ListData;               // the bot kinds
    int MaximumQuantity = 0;                  // size of the pool
    float TimeSwitchFromIdleToRunWander = 1;  // rest between two wander runs
    float DeadThreshold = -2;                 // a dead bot turns into a ragdoll at or below this height
    float TimeToWooInterval = 2;              // between a running bot's calls
    float TimeFall = 0.6f;                    // the knock-back flight along the bot's path
    float TimeBeHit = 1.2f;                   // the whole FALL state
};

}  // namespace Game1
