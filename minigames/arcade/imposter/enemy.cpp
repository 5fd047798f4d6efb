/*
 * Runs one figure of the crowd through its wandering, its bite and its death. In Run, onUpdate
 * picks wander targets and passes them to NavAgent; UpdateAttack then looks for prey and switches
 * to Attack, where onUpdate does nothing until AttackDone returns the figure to Run. The area is
 * tested twice, once to start the bite and again in AttackDone, so prey that has stepped out by
 * then is spared. Kills go through the controller's EnemyDead or the player's BittenBy, which keep
 * the shared list and the player's own rules.
 */
#include "minigames/arcade/imposter/enemy.h"

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "minigames/arcade/imposter/attack_area.h"
#include "minigames/arcade/imposter/controller.h"
#include "minigames/arcade/imposter/player.h"
#include "minigames/common/figure.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_burst.h"
#include "shell/sound/sound_manager.h"

namespace {

// The meshes of a figure that wear the skin, by name: the body and limbs of every joint but the head, the
// hands and feet, the hair and the face under the visor. The head's own mesh and the visor keep their look,
// and so does anything else on the figure (the soft shadow under it stays see-through).
bool WearsSkin(std::string_view part) {
    // Built on the first call and shared by all figures; std::less<> lets a string_view be looked
    // up without making a string.
    static const std::set<std::string, std::less<>> parts = [] {
        std::set<std::string, std::less<>> names{"Hand.L", "Hand.R", "Foot.L", "Foot.R",
                                                 "Hair",   "Eye.L",  "Eye.R",  "Mouth"};
        // Joint meshes are listed as the joint's name plus ".Mesh". Head is left out, so
        // "Head.Mesh" fails the lookup while "Hair" passes.
        for (const char* joint : minigames::kFigureJoints)
            if (std::string_view(joint) != "Head") names.insert(std::string(joint) + ".Mesh");
        return names;
    }();
    return parts.contains(part);
}

constexpr auto Game = arcade::Live<Imposter_Controller>;

}  // namespace

void Imposter_Enemy::Init(const std::shared_ptr<engine::Material>& material) {
    if (!material) {
        engine::log::warn("Imposter: a missing skin for '" + name() + "'; it keeps its look");
        return;
    }
    for (engine::MeshRenderer* mesh : gameObject()->getComponentsInChildren<engine::MeshRenderer>(true)) {
        if (!WearsSkin(mesh->gameObject()->name()) || mesh->gameObject() == gameObject()) continue;
        // These two subtrees are skipped by ancestry, since a name match alone could recolour the
        // area marker or the death effect.
        if (AttackArea && mesh->transform()->isChildOf(*AttackArea->transform())) continue;
        if (EffectDead && mesh->transform()->isChildOf(*EffectDead->transform())) continue;
        mesh->setSharedMaterial(material);
    }
    // The loop passed the death effect over, so its burst gets the skin's colour here and matches
    // the figure.
    if (EffectDead)
        if (auto* burst = EffectDead->getComponent<engine::ParticleBurst>())
            burst->settings.color = material->color;
}

void Imposter_Enemy::StartGame() {
    Imposter_Character::StartGame();
    SetMyState(MyState::Run);
}

void Imposter_Enemy::onUpdate() {
    if (MyStateVal == MyState::Run) {
        counter -= engine::Time::deltaTime();
        // From its default of 0 the counter drops below zero in the first frame of Run, so a
        // figure picks a target at once, then again every TimeRandom seconds.
        if (counter <= 0) {
            counter = TimeRandom;
            Wander();
        }
        if (NavAgent) {
            NavAgent->setDestination(Des);
            if (Animator) Animator->setFloat("Speed", engine::magnitude(NavAgent->velocity()));
        }
    }
    // Attack is left out, so a bite under way is not started again.
    if (MyStateVal == MyState::Idle || MyStateVal == MyState::Run) UpdateAttack();
}

void Imposter_Enemy::Wander() {
    // The disc's y becomes the world's z: with Radius 4, (0.5, -0.25) moves the target by (2, 0,
    // -1). It is measured from the present position, so a figure can drift far from where it
    // began.
    const engine::Vec2 c = engine::Random::insideUnitCircle();
    Des = Position() + engine::Vec3(c.x * Radius, 0, c.y * Radius);
    if (NavAgent) NavAgent->isStopped = false;  // released after a bite
}

bool Imposter_Enemy::CheckAttack(const Imposter_Character& character) const {
    // LiveEnemies includes the caller, so without the self test a figure could be its own prey.
    if (&character == this || character.IsDead) return false;
    return AttackArea && AttackArea->CheckInside(character.transform());
}

void Imposter_Enemy::UpdateAttack() {
    const Imposter_Controller* game = Game();
    if (!game || !game->IsPlaying()) return;
    bool prey = game->Player && CheckAttack(*game->Player);
    for (const Imposter_Enemy* other : game->LiveEnemies()) {
        if (prey) break;
        prey = CheckAttack(*other);
    }
    if (!prey) return;
    if (NavAgent) {
        NavAgent->setVelocity({0, 0, 0});
        NavAgent->isStopped = true;
    }
    if (Animator) Animator->setBool("Attack", true);
    SetMyState(MyState::Attack);
}

void Imposter_Enemy::AttackDone() {
    // A figure killed during its own bite skips the kills and the state change, and just sounds
    // the bite.
    if (!IsDead) {
        Imposter_Controller* game = Game();
        if (game && game->Player && CheckAttack(*game->Player)) {
            ++CurKill;
            game->Player->BittenBy(*this);
        }
        if (game) {
            // Victims first: each kill takes its figure out of the list being read.
            std::vector<Imposter_Enemy*> victims;
            for (Imposter_Enemy* other : game->LiveEnemies())
                if (CheckAttack(*other)) victims.push_back(other);
            for (Imposter_Enemy* victim : victims) {
                game->EnemyDead(*victim);
                ++CurKill;
            }
        }
        if (AttackArea) AttackArea->AttackDone();
        if (Animator) Animator->setBool("Attack", false);
        SetMyState(MyState::Run);
    }
    SoundManager::PlaySFX(SFXID::Bite);
}

void Imposter_Enemy::Die() {
    if (IsDead) return;
    // Set before Vanish, so a second bite returns at the guard and CheckAttack no longer takes
    // this figure for prey.
    IsDead = true;
    SetMyState(MyState::Die);
    Vanish();
}
