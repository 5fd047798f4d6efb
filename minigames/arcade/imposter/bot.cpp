#include "minigames/arcade/imposter/bot.h"

#include <cmath>
#include <limits>
#include <vector>

#include "minigames/arcade/imposter/attack_area.h"
#include "minigames/arcade/imposter/controller.h"
#include "minigames/arcade/imposter/enemy.h"
#include "minigames/arcade/imposter/player.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "platform/nav/nav_system.h"

namespace {

using engine::Vec2;
using engine::Vec3;

Vec2 Flat(Vec3 v) {
    return {v.x, v.z};
}

// Unit direction on the ground, ignoring height. Points closer than 0.0001 give zero, which avoids
// dividing by nothing and leaves the stick centred.
Vec2 Toward(Vec3 from, Vec3 to) {
    const Vec2 d = Flat(to - from);
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    return length > 1e-4f ? d / length : Vec2(0, 0);
}

// How far a figure's bite patch has grown (0: no bite coming).
float BiteShown(const Imposter_Character& figure) {
    // The marker's x scale equals the bite's progress, since UpdateAttack writes it there. A
    // figure without an area or marker counts as not biting.
    return figure.AttackArea && figure.AttackArea->AttackDetect
               ? figure.AttackArea->AttackDetect->localScale().x
               : 0;
}

// The way to push the stick to get to `target`: toward the next corner of the floor's path there, so the
// player walks round the props in between as a player would, not into them.
Vec2 WayTo(Vec3 here, Vec3 target) {
    constexpr float kReached = 0.35f;  // a corner this close is passed
    std::vector<Vec3> corners;
    engine::NavSystem* nav = engine::NavSystem::find();
    if (nav && nav->calculatePath(here, target, corners)) {
        for (size_t i = 1; i + 1 < corners.size(); ++i) {
            const Vec2 d = Flat(corners[i] - here);
            if (d.x * d.x + d.y * d.y > kReached * kReached) return Toward(here, corners[i]);
        }
    }
    return Toward(here, target);
}

const Imposter_Enemy* Nearest(const Imposter_Controller& game, Vec3 from) {
    const Imposter_Enemy* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const Imposter_Enemy* enemy : game.LiveEnemies()) {
        const float d = engine::distance(enemy->transform()->position(), from);
        if (d < best) {
            best = d;
            nearest = enemy;
        }
    }
    return nearest;
}

}  // namespace

void Imposter_Bot::onUpdate() {
    const Imposter_Controller* game = Imposter_Controller::MyInstance.get();
    if (!game) return;
    const Imposter_Player* player = game->Player.get();
    if (!game->IsPlaying() || !player || player->IsDead) {
        if (hand_.Stick() != Vec2(0, 0)) hand_.Steer({0, 0});  // the thumb lets go
        doing_ = "waiting";
        return;
    }
    // Decides once per kReactionSeconds; in between, the stick stays as last steered.
    reaction_ -= engine::Time::deltaTime();
    if (reaction_ > 0) return;
    reaction_ = kReactionSeconds;
    switch (mode_) {
        case arcade::BotMode::Win:
            hand_.Steer(Hunt(*game, *player));
            break;
        case arcade::BotMode::Lose:
            hand_.Steer(WalkIntoBite(*game, *player));
            break;
        case arcade::BotMode::Random:
            hand_.Steer(AtRandom());
            break;
    }
}

bool Imposter_Bot::Dodge(const Imposter_Controller& game, const Imposter_Player& player, Vec2& out) const {
    const Vec3 here = player.transform()->position();
    const float mine = BiteShown(player);
    for (const Imposter_Enemy* enemy : game.LiveEnemies()) {
        const float theirs = BiteShown(*enemy);
        // Ignores a bite that is less advanced than the player's own, as the player's should land
        // first, and one that does not have the player in reach. At equal progress the bot dodges.
        if (theirs <= 0 || theirs < mine || !enemy->CheckAttack(player)) continue;
        // Out of the patch sideways: the shortest way out of a long, narrow bite.
        const engine::Transform& t = *enemy->transform();
        // Leaves on the side the player is already on, and slightly backward past the biter, away
        // from where it faces.
        const float side = engine::dot(here - t.position(), t.right()) >= 0 ? 1.0f : -1.0f;
        out = Flat(t.right() * side - t.forward() * 0.3f);
        return true;
    }
    return false;
}

Vec2 Imposter_Bot::Hunt(const Imposter_Controller& game, const Imposter_Player& player) {
    Vec2 away;
    if (player.MyStateVal != Imposter_Character::MyState::Immortal && Dodge(game, player, away)) {
        doing_ = "dodging";
        return away;
    }
    const Vec3 here = player.transform()->position();
    const Imposter_Enemy* prey = Nearest(game, here);  // where the arrow points
    if (!prey) {
        doing_ = "done";
        return {0, 0};
    }
    const engine::Transform& t = *prey->transform();
    const Vec3 offset = here - t.position();
    const float ahead = engine::dot(offset, t.forward());  // > 0: in front of it
    const float aside = engine::dot(offset, t.right());
    if (ahead < -0.2f && std::abs(aside) < 0.6f) {
        doing_ = "biting";
        return Toward(here, t.position());  // right behind it: on to it, so it comes into the bite
    }
    if (ahead < 0.3f) {
        doing_ = "closing";
        return WayTo(here, t.position() - t.forward() * 1.4f);
    }
    // In front of it: round its side first, well clear of its bite.
    doing_ = "rounding";
    const float side = aside >= 0 ? 1.0f : -1.0f;
    return WayTo(here, t.position() + t.right() * (side * 2.2f) - t.forward() * 0.8f);
}

Vec2 Imposter_Bot::WalkIntoBite(const Imposter_Controller& game, const Imposter_Player& player) const {
    const Vec3 here = player.transform()->position();
    const Imposter_Enemy* figure = Nearest(game, here);
    if (!figure) return {0, 0};
    const engine::Transform& t = *figure->transform();
    const Vec3 front = t.position() + t.forward() * 0.85f;
    const Vec3 offset = here - front;
    if (std::sqrt(offset.x * offset.x + offset.z * offset.z) < 0.3f) return {0, 0};  // in its bite: wait
    // Coming in along its side line, so the player's own bite does not face it.
    if (std::abs(engine::dot(offset, t.forward())) > 0.35f) {
        const float side = engine::dot(offset, t.right()) >= 0 ? 1.0f : -1.0f;
        return WayTo(here, front + t.right() * (side * 2.0f));
    }
    return WayTo(here, front);
}

Vec2 Imposter_Bot::AtRandom() {
    // Keeps the present direction until the hand is ready for another; then one pick in five lets
    // the stick go.
    if (!hand_.Ready(kReactionSeconds)) return hand_.Stick();
    hand_.Pause();
    if (hand_.random().value() < 0.2f) return {0, 0};
    // Stretching the circle to 1.4 and cutting lengths back to 1 makes full tilt common: a pick of
    // length 0.8 becomes 1.12 and is cut to 1, while 0.5 becomes 0.7 and stays.
    Vec2 axes = hand_.random().insideUnitCircle() * 1.4f;
    const float length = std::sqrt(axes.x * axes.x + axes.y * axes.y);
    if (length > 1) axes /= length;
    return axes;
}

void Imposter_Bot::describeState(engine::StateFields& out) const {
    out.set("mode", arcade::BotModeName(mode_));
    out.set("doing", doing_);
    out.set("stickX", hand_.Stick().x);
    out.set("stickY", hand_.Stick().y);
}
