/*
 * Steers the player figure in autoplay by turning the scene into lines of fire and those lines
 * into stick axes. At each reaction, onUpdate asks Decide for the axes, and Decide collects the
 * lines with LinesOfFire and picks by mode: Escape to dodge, the nearest line to get hit, or a
 * random push held for a while. All steering is worked out on the ground plane, with x and z as
 * the two axes. The hand remembers the stick, so only a real change is sent to it.
 */
#include "minigames/arcade/dodgebullets/bot.h"

#include <algorithm>
#include <cmath>

#include "minigames/arcade/dodgebullets/controller.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace {

// Measured from the world origin, which serves as the middle of the arena.
constexpr float kArenaKeep = 5.0f;  // the win bot heads back to the middle beyond this distance

engine::Vec2 Ground(engine::Vec3 v) {
    return {v.x, v.z};
}

float Length(engine::Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// Shortens only: (3, 4) has length 5 and becomes (0.6, 0.8), while (0.3, 0) stays a gentle push.
engine::Vec2 CutToOne(engine::Vec2 v) {
    const float length = Length(v);
    return length > 1 ? v / length : v;
}

}  // namespace

// Balls in flight come first with no delay, then the cannons that have yet to fire. Inactive pool
// members are left out, as they are not in the arena.
std::vector<Dodge_Bullets_Bot::Line> Dodge_Bullets_Bot::LinesOfFire(const Dodge_Bullets_Controller& game) {
    std::vector<Line> lines;
    const Dodge_Bullets_CannonController* cannons = game.DodgeBulletsCannonController.get();
    if (!cannons) return lines;
    for (const auto& ball : cannons->CannonBalls)
        if (ball && ball->gameObject()->activeSelf())
            lines.push_back({ball->transform()->position(), ball->transform()->forward(), 0});
    // A cannon that has come up will fire along its barrel: 1.5 s after it starts growing.
    for (const auto& cannon : cannons->Cannons) {
        if (!cannon || !cannon->gameObject()->activeSelf() || !cannon->FiringPos) continue;
        using State = Dodge_Bullets_Cannon::MyState;
        // The cannon's counter runs on from Start into BeginShoot without a reset, so one formula
        // fits both: at 0.6 the shot is 0.9 s away. Later states are skipped, because a fired ball
        // brings its own line.
        float delay = 0;
        if (cannon->MyStateVal == State::Start)
            delay = 1.5f - cannon->counter;
        else if (cannon->MyStateVal == State::BeginShoot)
            delay = 1.5f - cannon->counter;
        else
            continue;
        lines.push_back({cannon->FiringPos->position(), cannon->FiringPos->forward(), std::max(0.0f, delay)});
    }
    return lines;
}

// Adds up one push per threatening line, each at a right angle to it, then a pull back to the
// middle. Lines that have passed, arrive too late or run wide add nothing.
engine::Vec2 Dodge_Bullets_Bot::Escape(engine::Vec3 position, const std::vector<Line>& lines,
                                       float ballSpeed) {
    const engine::Vec2 here = Ground(position);
    engine::Vec2 push{0, 0};
    for (const Line& line : lines) {
        engine::Vec2 d = Ground(line.direction);
        const float dl = Length(d);
        // A line straight up or down has no direction on the ground and cannot be normalised.
        if (dl < 1e-4f) continue;
        d /= dl;
        const engine::Vec2 rel = here - Ground(line.from);
        // Signed distance along the line: negative means the figure is behind its start.
        const float along = rel.x * d.x + rel.y * d.y;
        if (along < -0.6f) continue;  // already behind it
        // With a delay of 0.9 s, 7 units to go and a speed of 7, the ball arrives in 1.9 s, which
        // is within kLookAhead. The lower limit on the speed prevents a division by zero.
        const float arrival = line.delay + std::max(0.0f, along) / std::max(ballSpeed, 0.1f);
        if (arrival > kLookAhead) continue;
        // What is left after taking away the part along the line points from the line to the
        // figure, so it is the shortest way out.
        engine::Vec2 side = rel - along * d;
        float lateral = Length(side);
        if (lateral >= kDanger) continue;
        if (lateral < 1e-3f) side = {-d.y, d.x}, lateral = 0;  // dead on the line: either side will do
        const engine::Vec2 away = side / std::max(Length(side), 1e-3f);
        // The nearer the line, the stronger the push: 3.8 dead on it, 3.0 at 0.4 away, close to 1
        // at the edge of kDanger.
        push += away * (1.0f + (kDanger - lateral) * 2.0f);
    }
    const float fromMiddle = Length(here);
    // Grows with the distance: 7 units out gives a pull of length 2.
    if (fromMiddle > kArenaKeep) push += -here / fromMiddle * (fromMiddle - kArenaKeep);
    // Pushes from opposite sides can nearly cancel out; standing still then avoids trembling.
    if (Length(push) < 0.15f) return {0, 0};
    return CutToOne(push);
}

// Needs a Player, which onUpdate checks before the call.
engine::Vec2 Dodge_Bullets_Bot::Decide(const Dodge_Bullets_Controller& game) {
    const engine::Vec3 position = game.Player->transform()->position();
    const std::vector<Line> lines = LinesOfFire(game);
    // Used while the pool has no first ball; otherwise that ball's speed stands for all of them,
    // even when it is inactive.
    float ballSpeed = 7.0f;
    if (game.DodgeBulletsCannonController && !game.DodgeBulletsCannonController->CannonBalls.empty() &&
        game.DodgeBulletsCannonController->CannonBalls.front())
        ballSpeed = game.DodgeBulletsCannonController->CannonBalls.front()->Speed;
    switch (mode_) {
        case arcade::BotMode::Win:
            return Escape(position, lines, ballSpeed);
        case arcade::BotMode::Lose: {
            // To the nearest point in front of a muzzle or a ball, and stand there.
            engine::Vec2 best{0, 0};
            float bestDistance = 1e9f;
            for (const Line& line : lines) {
                engine::Vec2 d = Ground(line.direction);
                if (Length(d) < 1e-4f) continue;
                d /= Length(d);
                const engine::Vec2 rel = Ground(position) - Ground(line.from);
                // The target stays at least 1 unit in front of the start: a figure 3 units behind
                // a muzzle gives -3, raised to 1, and so walks round to the front.
                const float along = std::max(1.0f, rel.x * d.x + rel.y * d.y);
                const engine::Vec2 target = Ground(line.from) + along * d;
                const float distance = Length(target - Ground(position));
                if (distance < bestDistance) bestDistance = distance, best = target - Ground(position);
            }
            // A distance still near its huge starting value means no line was found; under 0.15
            // the figure is already in place.
            if (bestDistance > 1e8f || bestDistance < 0.15f) return {0, 0};
            return CutToOne(best);
        }
        case arcade::BotMode::Random:
            // Decide runs once per reaction, not per frame, so the hold shrinks by kReactSeconds.
            // A hold of 0.4 to 1.4 s therefore lasts 4 to 12 decisions.
            randomHold_ -= kReactSeconds;
            if (randomHold_ <= 0) {
                randomHold_ = hand_.random().range(0.4f, 1.4f);
                randomAxes_ =
                    hand_.random().range(0, 4) == 0
                        ? engine::Vec2(0, 0)
                        : CutToOne({hand_.random().range(-1.0f, 1.0f), hand_.random().range(-1.0f, 1.0f)});
            }
            return randomAxes_;
    }
    return {0, 0};
}

void Dodge_Bullets_Bot::onUpdate() {
    const Dodge_Bullets_Controller* game = Dodge_Bullets_Controller::MyInstance.get();
    if (!game || !game->Player) return;
    if (!game->IsPlaying()) {
        if (hand_.Stick() != engine::Vec2(0, 0)) hand_.Steer({0, 0});  // the thumb leaves the stick
        return;
    }
    wait_ -= engine::Time::deltaTime();
    if (wait_ > 0) return;
    wait_ = kReactSeconds;
    const engine::Vec2 axes = Decide(*game);
    // Tiny changes are dropped: from (0.60, 0.80) to (0.62, 0.79) is only about 0.02, so the stick
    // stays put.
    if (Length(axes - hand_.Stick()) > 0.05f) hand_.Steer(axes);
}

void Dodge_Bullets_Bot::describeState(engine::StateFields& out) const {
    out.set("mode", arcade::BotModeName(mode_));
    out.set("moves", hand_.Steers());
    out.set("axes", std::to_string(hand_.Stick().x) + "," + std::to_string(hand_.Stick().y));
}
