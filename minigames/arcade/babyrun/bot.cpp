#include "minigames/arcade/babyrun/bot.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "minigames/arcade/babyrun/attack_area.h"
#include "minigames/arcade/babyrun/controller.h"
#include "minigames/arcade/babyrun/enemy.h"
#include "minigames/arcade/babyrun/player.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace {

constexpr float kNever = 1e9f;
constexpr float kMargin = 0.08f;    // seconds kept clear of a landing bite
constexpr float kInputLag = 0.04f;  // a push reaches the runner in the next frame or so

// Seconds until a figure's bite lands, as its lunge shows it: how far it has stepped out, then how far its
// red band has grown. Never for a figure at rest or stepping back.
float Landing(const BabyRun_Enemy& figure) {
    switch (figure.MyStateVal) {
        case BabyRun_Enemy::MyState::MoveUp: {
            const float out =
                figure.AttackMoveDistance > 0
                    ? (figure.transform()->localPosition().z - figure.LocalPosZ) / figure.AttackMoveDistance
                    : 1.0f;
            return (1 - std::clamp(out, 0.0f, 1.0f)) * figure.TimeAttackMoveUp + figure.TimeAttack;
        }
        case BabyRun_Enemy::MyState::Attack: {
            const float grown = figure.AttackArea && figure.AttackArea->AttackDetect
                                    ? figure.AttackArea->AttackDetect->localScale().y
                                    : 0.0f;
            return (1 - std::clamp(grown, 0.0f, 1.0f)) * figure.TimeAttack;
        }
        default:
            return kNever;
    }
}

std::vector<float> Landings(const BabyRun_Controller& game) {
    std::vector<float> lanes(static_cast<size_t>(game.MaxLane), kNever);
    for (size_t i = 0; i < game.Enemies.size() && i < lanes.size(); ++i)
        if (game.Enemies[i]) lanes[i] = Landing(*game.Enemies[i]);
    return lanes;
}

// Where the runner is, or is going.
int RunnerLane(const BabyRun_Player& runner) {
    return runner.MyStateVal == BabyRun_Player::MyState::ChangeLane ? runner.DesLane : runner.CurLane;
}

bool Clear(float landing, float from, float to) {
    return landing >= kNever || landing < from - kMargin || landing > to + kMargin;
}

// Waiting `wait` seconds and then swiping lane by lane from `here` to `lane`: true when no bite lands in a
// lane while the runner is in it.
bool SafeWay(const std::vector<float>& landings, const BabyRun_Player& runner, int here, int lane,
             float wait) {
    const float step = runner.TimeChangeLane + BabyRun_Player::kLanePause;
    float at = wait + kInputLag;
    if (lane == here) return Clear(landings[static_cast<size_t>(here)], 0, kNever);
    if (!Clear(landings[static_cast<size_t>(here)], 0, at + runner.TimeChangeLane)) return false;
    const int way = lane > here ? 1 : -1;
    for (int c = here + way;; c += way) {
        const bool last = c == lane;
        const float leave = last ? kNever : at + step + runner.TimeChangeLane;
        if (!Clear(landings[static_cast<size_t>(c)], at, leave)) return false;
        if (last) return true;
        at += step;
    }
}

}  // namespace

void BabyRun_Bot::onUpdate() {
    const BabyRun_Controller* game = BabyRun_Controller::MyInstance.get();
    if (!game) return;
    if (!game->IsPlaying() || !game->Player) {
        if (hand_.Stick() != engine::Vec2(0, 0)) hand_.Steer({0, 0});  // the thumb lets go
        return;
    }
    reaction_ -= engine::Time::deltaTime();
    if (reaction_ > 0) return;
    reaction_ = kReactionSeconds;
    if (mode_ == arcade::BotMode::Random) {
        if (!hand_.Ready(kReactionSeconds)) return;
        hand_.Pause();
        const int way = hand_.random().range(-1, 2);
        if (way != 0) ++swipes_;
        hand_.Steer({static_cast<float>(way), 0});
        return;
    }
    wanted_ = WantedLane(*game);
    SteerTo(*game, wanted_);
}

int BabyRun_Bot::WantedLane(const BabyRun_Controller& game) {
    const std::vector<float> landings = Landings(game);
    const BabyRun_Player& runner = *game.Player;
    const int here = RunnerLane(runner);
    const int lanes = static_cast<int>(landings.size());
    if (here < 0 || here >= lanes) return -1;
    if (mode_ == arcade::BotMode::Lose) {
        // Into a lunge, and stay there.
        if (landings[static_cast<size_t>(here)] < kNever) return here;
        for (int lane = 0; lane < lanes; ++lane)
            if (landings[static_cast<size_t>(lane)] < kNever) return lane;
        return here;
    }
    // Win: the nearest lane it can reach and stay in with no bite landing on the way, going now or after
    // waiting for a bite on the way to land.
    std::vector<float> waits = {0};
    for (const float landing : landings)
        if (landing < kNever) waits.push_back(landing + kMargin);
    std::sort(waits.begin(), waits.end());
    for (int distance = 0; distance < lanes; ++distance) {
        for (const int lane : {here - distance, here + distance}) {
            if (lane < 0 || lane >= lanes) continue;
            for (const float wait : waits) {
                if (!SafeWay(landings, runner, here, lane, wait)) continue;
                waitingFor_ = wait;
                return wait > 0 ? here : lane;  // waiting: hold still for now
            }
        }
    }
    waitingFor_ = 0;
    return here;
}

void BabyRun_Bot::SteerTo(const BabyRun_Controller& game, int lane) {
    const int here = RunnerLane(*game.Player);
    if (lane < 0 || lane == here) {
        hand_.Steer({0, 0});
        return;
    }
    if (hand_.Stick() == engine::Vec2(0, 0)) ++swipes_;
    hand_.Steer({lane > here ? -1.0f : 1.0f, 0});  // higher lanes lie to the left
}

void BabyRun_Bot::describeState(engine::StateFields& out) const {
    out.set("mode", arcade::BotModeName(mode_));
    out.set("swipes", swipes_);
    out.set("wantedLane", wanted_);
    out.set("waitingFor", waitingFor_);
}
