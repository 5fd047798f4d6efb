/*
 * Reuses one player figure across levels by switching it on and off. Creation pools the copy, so
 * spawning and despawning do nothing useful until that has succeeded.
 */
#include "minigames/floortopic/player_manager.h"

#include "minigames/floortopic/player.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/physics_world.h"
#include "shell/flow/singleton.h"

namespace Game1 {

engine::InstanceRef<PlayerManager> PlayerManager::Instance;

// Looks the component up once and keeps it; a failed lookup is retried on the next call.
Player* ConfigPlayer::Data::PlayerController() {
    if (!GOPlayer) return nullptr;
    if (!playerController_) playerController_ = GOPlayer->getComponent<Game1::Player>();
    return playerController_.get();
}

void PlayerManager::onCreate() {
    if (Instance && Instance.get() != this) return shell::RetireDuplicate(*this, "Game1::PlayerManager");
    Instance = this;
    // The limbs sit inside the figure's own capsule, so the two layers could otherwise collide.
    engine::PhysicsWorld::get().setLayerCollision(Human::PLAYER_LAYER, Human::RAGDOLL_LAYER, false);
    PoolPlayer();
}

// ConfigPlayer must be set before creation runs, or nothing is pooled and SpawnPlayer returns
// null.
void PlayerManager::PoolPlayer() {
    if (!ConfigPlayer) return;
    Game1::Player* controller = ConfigPlayer->PlayerData.PlayerController();
    if (!controller) return;
    engine::GameObject* copy = engine::instantiate(*controller->gameObject(), TFPlayerContainer.get());
    if (!copy) return;
    copy->setActive(true);  // made like a scene object: its creation runs before it is put away
    copy->setActive(false);
    Player = copy->getComponent<Game1::Player>();
}

Player* PlayerManager::SpawnPlayer(engine::Vec3 position) {
    Game1::Player* player = Player.get();
    if (!player) return nullptr;
    // Reset precedes activation, so last level's ragdoll and blood don't show.
    player->SwitchState(Game1::Player::STATE::RESET);
    player->transform()->setPosition(position);
    player->gameObject()->setActive(true);
    return player;
}

// Switches no state: a dead player stays DEAD until the next spawn.
void PlayerManager::DespawnPlayer() {
    if (Player) Player->gameObject()->setActive(false);
}

}  // namespace Game1
