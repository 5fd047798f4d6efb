/*
 * Builds the bot pool when the manager is created and lends bots out by activating and
 * deactivating them, so nothing is instantiated during play. The counter that picks the next bot
 * rises only on a successful spawn.
 */
#include "minigames/floortopic/bots_manager.h"

#include "minigames/floortopic/bot.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/physics_world.h"
#include "shell/flow/singleton.h"

namespace Game1 {

engine::InstanceRef<BotsManager> BotsManager::Instance;

Bot* ConfigBots::Data::BotController() {
    if (!GOBot) return nullptr;
    // Looked up on first use and kept; a failed lookup is tried again on the next call.
    if (!botController_) botController_ = GOBot->getComponent<Bot>();
    return botController_.get();
}

void BotsManager::onCreate() {
    if (Instance && Instance.get() != this) return shell::RetireDuplicate(*this, "Game1::BotsManager");
    Instance = this;
    engine::PhysicsWorld::get().setLayerCollision(Human::BOT_LAYER, Human::RAGDOLL_LAYER, false);
    PoolBots();
}

void BotsManager::PoolBots() {
    if (!ConfigBots || ConfigBots->ListData.empty()) return;
    const int kinds = static_cast<int>(ConfigBots->ListData.size());
    for (int key = 0; key < ConfigBots->MaximumQuantity; ++key) {
        // With 3 kinds and a quantity of 5, keys 0 to 4 get kinds 0, 1, 2, 0, 1. A kind without a
        // bot leaves its key out of the pool.
        Bot* botTemplate = ConfigBots->ListData[static_cast<size_t>(key % kinds)].BotController();
        if (!botTemplate) continue;
        engine::GameObject* copy = engine::instantiate(*botTemplate->gameObject(), TFBotsContainer.get());
        if (!copy) continue;
        copy->setName("Bot_" + std::to_string(key));
        copy->setActive(false);
        DicBotControllers[key] = copy->getComponent<Bot>();
    }
}

Bot* BotsManager::SpawnBot(engine::Vec3 position) {
    if (DicBotControllers.empty()) return nullptr;
    // With 5 pooled bots, the spawn made when the counter is 7 takes key 2.
    const int key = spawnedQuantity % static_cast<int>(DicBotControllers.size());
    const auto it = DicBotControllers.find(key);
    if (it == DicBotControllers.end() || !it->second) return nullptr;
    Bot* bot = it->second.get();
    // Reset before activation, so the bot does not appear with its old ragdoll or blood.
    bot->SwitchState(Bot::STATE::RESET);
    bot->transform()->setPosition(position);
    bot->gameObject()->setActive(true);
    ++spawnedQuantity;
    return bot;
}

void BotsManager::DespawnBot(Bot* bot) {
    if (bot) bot->gameObject()->setActive(false);
}

}  // namespace Game1
