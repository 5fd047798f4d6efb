/*
 * Drives a bot through one state object per STATE, built in the constructor and reused for the
 * bot's whole life. SwitchState selects the object and runs its EnterState; onUpdate then runs its
 * UpdateState each frame, followed by the checks that can override any state. The state objects
 * keep their own timers and act on the bot through its public methods. A collision only records a
 * hit, which the next update turns into FALL.
 */
#include "minigames/floortopic/bot.h"

#include <array>
#include <limits>

#include "minigames/common/state_names.h"
#include "minigames/floortopic/bots_manager.h"
#include "minigames/floortopic/floor_manager.h"
#include "minigames/floortopic/game_cell.h"
#include "minigames/floortopic/player.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/spline_component.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "shell/interface/widgets.h"

namespace Game1 {

namespace {

// A timer value that never runs out in practice: taking a frame's time from so large a float
// leaves it unchanged. Timers keep it while there is no config to give them a duration.
constexpr float kNotRunning = std::numeric_limits<float>::max();

const ConfigBots* Config() {
    // Null when the manager or its config is missing, so callers test it each time.
    const BotsManager* manager = BotsManager::Instance.get();
    return manager && manager->ConfigBots ? manager->ConfigBots.get() : nullptr;
}

// The call timer of the two running states: a call every TimeToWooInterval while a sound player exists.
void CountDownWoo(Bot& bot, float& elapsedTime) {
    elapsedTime -= engine::Time::deltaTime();
    // Without a sound player the timer keeps falling below zero, so the call comes on the first
    // frame one exists.
    if (elapsedTime <= 0 && SoundManager::Instance) {
        bot.PlayWooSound();
        if (const ConfigBots* config = Config()) elapsedTime = config->TimeToWooInterval;
    }
}

class BotStateReset final : public IBotState {
  public:
    void EnterState(Bot& bot) override {
        bot.DisableRagdoll();
        ui::SetShown(bot.GoBlood, false);
        bot.TurnOffTrigger();
    }
    void UpdateState(Bot&) override {}
};

class BotStateWanderIdle final : public IBotState {
  public:
    void EnterState(Bot& bot) override {
        bot.OnIdleAnimEnter();
        if (const ConfigBots* config = Config()) elapsedTime = config->TimeSwitchFromIdleToRunWander;
    }
    void UpdateState(Bot& bot) override {
        elapsedTime -= engine::Time::deltaTime();
        if (elapsedTime <= 0) {
            bot.SwitchState(Bot::STATE::WANDER_RUN);
            // Parks the timer until EnterState sets it again. Writing a member after the switch is
            // fine, because the bot still owns this object.
            elapsedTime = kNotRunning;
        }
    }

  private:
    float elapsedTime = kNotRunning;
};

class BotStateWanderRun final : public IBotState {
  public:
    void EnterState(Bot& bot) override {
        // The place is chosen once per run. Without a finder the bot heads for the previous
        // NextWanderPos, which starts as the origin.
        if (bot.ActionFindNextWanderPos) bot.NextWanderPos = bot.ActionFindNextWanderPos();
        bot.OnRunAnimEnter();
        if (const ConfigBots* config = Config()) elapsedTime = config->TimeToWooInterval;
    }
    void UpdateState(Bot& bot) override {
        CountDownWoo(bot, elapsedTime);
        if (bot.MoveBotToDes(bot.NextWanderPos)) {
            bot.OnRunAnimExit();
            bot.SwitchState(Bot::STATE::WANDER_IDLE);
        }
    }

  private:
    float elapsedTime = kNotRunning;
};

class BotStateInBattleRun final : public IBotState {
  public:
    void EnterState(Bot& bot) override {
        if (const ConfigBots* config = Config()) elapsedTime = config->TimeToWooInterval;
        if (bot.ActionFindNextInBattlePos) bot.NextInBattlePos = bot.ActionFindNextInBattlePos();
        bot.OnRunAnimEnter();
    }
    void UpdateState(Bot& bot) override {
        CountDownWoo(bot, elapsedTime);
        if (bot.MoveBotToDes(bot.NextInBattlePos)) {
            // The run animation is ended before the switch, since the next state's EnterState
            // starts the idle one.
            bot.OnRunAnimExit();
            bot.SwitchState(Bot::STATE::IN_BATTLE_STAY);
        }
    }

  private:
    float elapsedTime = kNotRunning;
};

class BotStateInBattleStay final : public IBotState {
  public:
    void EnterState(Bot& bot) override { bot.OnIdleAnimEnter(); }
    // Nothing here ends the state; UpdateAnyState can still send the bot to DEAD or FALL.
    void UpdateState(Bot&) override {}
};

class BotStateDead final : public IBotState {
  public:
    void EnterState(Bot& bot) override { bot.OnSweepFallAnimEnter(); }
    void UpdateState(Bot& bot) override {
        const ConfigBots* config = Config();
        const float y = bot.transform()->position().y;
        // The bot sinks one unit per second down to the threshold, spends one frame showing blood
        // and ragdoll, then sinks on. hasRagdoll keeps that step from repeating, and without a
        // config it isn't reached.
        if (!config || y > config->DeadThreshold || hasRagdoll) {
            bot.SetHeightTo(y - engine::Time::deltaTime());
            return;
        }
        ui::SetShown(bot.GoBlood, true);
        bot.EnableRagdoll();
        hasRagdoll = true;
    }

    bool hasRagdoll = false;
};

}  // namespace

class BotStateFall final : public IBotState {
  public:
    void EnterState(Bot& bot) override {
        // Facing the player, so the flight's path (which runs backward from the figure) throws it away.
        bot.SetForwardOrZero(bot.PlayerHitPos - bot.transform()->position());
        if (const FloorManager* floor = FloorManager::Instance.get()) bot.SetHeightTo(floor->GroundHeight());
        if (SoundManager* sound = SoundManager::Instance.get())
            sound->PlaySoundByID(SoundManager::SoundID::BOT_BE_HIT, bot.transform()->position());
        bot.OnRunAnimExit();
        bot.OnSweepFallAnimEnter();
        if (engine::SplineComponent* spline = bot.HitSpline.get()) {
            engine::Transform* path = spline->transform();
            // Detached from any parent, so the path stays where it is put while the bot is moved
            // along it.
            path->setParent(nullptr);
            path->setPositionAndRotation(bot.transform()->position(), bot.transform()->rotation());
        }
        // Two clocks run side by side: elapsedTime counts down to getting up, while
        // elapsedTimeFall counts up along the path.
        if (const ConfigBots* config = Config()) elapsedTime = config->TimeBeHit;
        elapsedTimeFall = 0;
    }
    void UpdateState(Bot& bot) override {
        if (!bot.UpdateStandOnFloor())
            bot.SetHeightTo(bot.transform()->position().y - engine::Time::deltaTime());
        const ConfigBots* config = Config();
        if (bot.HitSpline && config) {
            // A flight of no length is over at once.
            percentFall = config->TimeFall > 0 ? elapsedTimeFall / config->TimeFall : 2.0f;
            bot.transform()->setPosition(bot.HitSpline->worldPointAt(percentFall));
            elapsedTimeFall += engine::Time::deltaTime();
        }
        elapsedTime -= engine::Time::deltaTime();
        if (elapsedTime < 0) {
            bot.TurnOffTrigger();
            bot.SwitchState(Bot::STATE::WANDER_IDLE);
        }
    }

    float elapsedTime = kNotRunning;
    float elapsedTimeFall = 0;
    float percentFall = 0;
};

Bot::Bot()
    : listWooSoundIDs{SoundManager::SoundID::BOT_WOO_1, SoundManager::SoundID::BOT_WOO_2,
                      SoundManager::SoundID::BOT_WOO_3, SoundManager::SoundID::BOT_WOO_4,
                      SoundManager::SoundID::BOT_WOO_5, SoundManager::SoundID::BOT_WOO_6} {
    dicBotStates[STATE::RESET] = std::make_unique<BotStateReset>();
    dicBotStates[STATE::WANDER_IDLE] = std::make_unique<BotStateWanderIdle>();
    dicBotStates[STATE::WANDER_RUN] = std::make_unique<BotStateWanderRun>();
    dicBotStates[STATE::IN_BATTLE_RUN] = std::make_unique<BotStateInBattleRun>();
    dicBotStates[STATE::IN_BATTLE_STAY] = std::make_unique<BotStateInBattleStay>();
    dicBotStates[STATE::DEAD] = std::make_unique<BotStateDead>();
    dicBotStates[STATE::FALL] = std::make_unique<BotStateFall>();
}

Bot::~Bot() = default;

const char* Bot::StateName(STATE state) {
    // The order must match STATE, since the value is the index: FALL is 6 and finds "FALL".
    static constexpr std::array<const char*, 8> kNames = {
        "RESET", "WANDER_IDLE", "WANDER_RUN", "IN_BATTLE_RUN", "IN_BATTLE_STAY", "DEAD", "FALL", "Total"};
    return minigames::NameIn(kNames, state);
}

void Bot::SwitchState(STATE stateType) {
    // A bot in flight ignores orders to run, so a round starting meanwhile can't cut the flight
    // short. Other states are accepted, among them WANDER_IDLE, which FALL uses to get up.
    if ((stateType == STATE::WANDER_RUN || stateType == STATE::IN_BATTLE_RUN) &&
        currentStateType == STATE::FALL)
        return;
    const auto it = dicBotStates.find(stateType);
    if (it == dicBotStates.end()) {
        engine::log::warn(std::string("[Dorn]: Not exist bot state: ") + StateName(stateType));
        return;
    }
    // Set before EnterState, so whatever the state calls on the bot already sees the new state.
    // Asking for the current state again runs its EnterState once more.
    currentStateType = stateType;
    botState = it->second.get();
    botState->EnterState(*this);
}

float Bot::PercentFall() const {
    if (currentStateType != STATE::FALL) return 0;
    // The cast holds because the constructor puts a BotStateFall in this slot.
    return static_cast<const BotStateFall*>(dicBotStates.at(STATE::FALL).get())->percentFall;
}

void Bot::onUpdate() {
    if (botState) botState->UpdateState(*this);
    UpdateAnyState();
    UpdateFootSmoke();
}

void Bot::UpdateAnyState() {
    // While the path is under way the bot may pass over gaps; once progress exceeds 1, having no
    // cell below it means DEAD.
    const bool flightOver = botState == dicBotStates.at(STATE::FALL).get() && PercentFall() > 1.0f;
    if (!UpdateStandOnFloor() && (currentStateType != STATE::FALL || flightOver)) SwitchState(STATE::DEAD);
    // Tested last, so a pending hit wins over a DEAD set just above. Clearing the flag makes each
    // recorded hit start one flight.
    if (IsBeHit) {
        SwitchState(STATE::FALL);
        IsBeHit = false;
    }
}

void Bot::UpdateFootSmoke() {
    ui::SetShown(GOSmoke, currentStateType == STATE::WANDER_RUN || currentStateType == STATE::IN_BATTLE_RUN);
}

bool Bot::UpdateStandOnFloor() {
    const FloorManager* floor = FloorManager::Instance.get();
    // Reporting true for a dead bot stops UpdateAnyState from entering DEAD again every frame.
    if (!floor || IsDead()) return true;
    const int i = floor->FindCellIndexByPosition(transform()->position());
    if (i < 0) return false;
    // The bot rides with its cell: a cell at 1.3 with FloorCellY at 1.0 puts it at height 0.3. In
    // flight the path sets the height instead.
    if (currentStateType != STATE::FALL)
        if (const GameCell* cell = floor->CellAt(i))
            SetHeight(cell->transform()->position().y - floor->FloorCellY);
    return true;
}

void Bot::SetForwardOrZero(engine::Vec3 direction) {
    const float length = engine::magnitude(direction);
    // A direction of almost no length can't be normalised, so the bot keeps the way it faced.
    if (length > 1e-5f) transform()->setForward(direction / length);
}

bool Bot::MoveBotToDes(engine::Vec3 destination) {
    const float y0 = transform()->position().y;
    // The target takes the bot's own height, so neither the step nor the arrival test depends on
    // the destination's y. moveTowards doesn't overshoot, so the last step lands on the target and
    // the distance drops below ARRIVED_DISTANCE.
    const engine::Vec3 target(destination.x, y0, destination.z);
    const engine::Vec3 moved =
        engine::moveTowards(transform()->position(), target, RunSpeed * engine::Time::deltaTime());
    transform()->setPosition(moved);
    // On the target itself the bot keeps the way it faced.
    SetForwardOrZero(target - moved);
    SetHeight(y0);
    return engine::distance(transform()->position(), target) < ARRIVED_DISTANCE;
}

void Bot::onCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject;
    // Contacts during a flight are dropped, so a second bump can't restart it.
    if (!other || other->layer() != PLAYER_LAYER || currentStateType == STATE::FALL) return;
    OnBeHit(other->getComponent<Player>(), other->transform()->position());
}

void Bot::OnBeHit(const Player* player, engine::Vec3 hitPos) {
    if (!player || !player->IsMoving) return;
    // Kept from the moment of contact, because FALL turns the bot toward this point when the next
    // update handles the hit.
    PlayerHitPos = hitPos;
    IsBeHit = true;
}

void Bot::PlayWooSound() {
    SoundManager* sound = SoundManager::Instance.get();
    // The empty check matters: the draw is in [0, count), so an empty list has no valid index.
    if (!sound || listWooSoundIDs.empty()) return;
    const int k = engine::Random::range(0, static_cast<int>(listWooSoundIDs.size()));
    sound->PlaySoundByID(listWooSoundIDs[static_cast<size_t>(k)], transform()->position());
}

}  // namespace Game1
