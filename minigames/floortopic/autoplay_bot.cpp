/*
 * Chooses a ground point every frame and turns it into joystick events. Once the level is running,
 * onUpdate asks WinTarget or LoseTarget for a point, SteerTo converts the direction into stick
 * axes, and SetStick injects them when they differ enough from the last ones sent. No point means
 * the stick is released. The random mode skips targets and holds each choice until its hand is
 * ready again. Targets are not remembered between frames, so a broken cell or a fallen bot drops
 * out at once.
 */
#include "minigames/floortopic/autoplay_bot.h"

#include <cmath>
#include <memory>

#include "minigames/floortopic/bot.h"
#include "minigames/floortopic/floor_manager.h"
#include "minigames/floortopic/game_cell.h"
#include "minigames/floortopic/game_flow_manager.h"
#include "minigames/floortopic/player.h"
#include "minigames/floortopic/scene_environment_manager.h"
#include "minigames/floortopic/ui_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/text.h"

namespace Game1 {

namespace {

// The picture a cell (or the board) shows now, or null for none.
const engine::Texture* PictureOf(const GameCell& cell) {
    // A hidden renderer counts as no picture, so a board that is switched off reads the same as
    // one without a topic.
    const engine::SpriteRenderer* renderer = cell.SpriteRenderer.get();
    if (!renderer || !renderer->gameObject()->activeInHierarchy()) return nullptr;
    return renderer->sprite.texture.get();
}

bool Intact(const GameCell& cell) {
    return cell.GOCube && cell.GOCube->activeSelf();
}

engine::Vec3 Flat(engine::Vec3 v) {
    return {v.x, 0, v.z};
}

// The countdown's number as shown, or -1 when none shows.
int CountdownShown() {
    const UIManager* ui = UIManager::Instance.get();
    if (!ui || !ui->GOCountDown || !ui->GOCountDown->activeInHierarchy() || !ui->TxtCountDown) return -1;
    try {
        // Text that doesn't start with a number makes stoi throw and ends as -1, which fails the
        // "3 or more" test in WinTarget just as a hidden countdown does.
        return std::stoi(ui->TxtCountDown->text);
    } catch (...) {
        return -1;
    }
}

// A bot a player would see standing (not flying, fallen or sinking).
bool Standing(const Bot& bot) {
    return bot.gameObject()->activeInHierarchy() && !bot.IsDead() && bot.CurrentState() != Bot::STATE::FALL;
}

}  // namespace

void AutoplayBot::onUpdate() {
    const GameFlowManager* flow = GameFlowManager::MyInstance.get();
    // Before the start tap and after the verdict the stick is let go, so no earlier push carries
    // on into the result.
    if (!flow || flow->IsLevelJudged() || !flow->IsTappedToPlay) {
        SetStick({0, 0});
        return;
    }
    if (mode_ == arcade::BotMode::Random) {
        PlayAtRandom();
        return;
    }
    const std::optional<engine::Vec3> target =
        mode_ == arcade::BotMode::Win ? WinTarget(*flow) : LoseTarget(*flow);
    if (target)
        SteerTo(*target);
    else
        SetStick({0, 0});
}

std::optional<engine::Vec3> AutoplayBot::WinTarget(const GameFlowManager& flow) const {
    const FloorManager* floor = FloorManager::Instance.get();
    const SceneEnvironmentManager* environment = SceneEnvironmentManager::Instance.get();
    if (!floor || !environment || !environment->GameCellTopicTV || !flow.Player) return std::nullopt;
    const engine::Vec3 me = flow.Player->transform()->position();
    const engine::Texture* topic = PictureOf(*environment->GameCellTopicTV);
    // The board may show this default picture before the real topic; WinTarget treats it as no
    // topic yet, so the bot doesn't run to a cell that happens to show it.
    const engine::Texture* unknown = flow.ConfigTopics && flow.ConfigTopics->DefaultTopic.Sprite
                                         ? flow.ConfigTopics->DefaultTopic.Sprite->texture.get()
                                         : nullptr;
    bool broken = false;
    for (const auto& entry : floor->ListFloorGameCells)
        if (entry.GameCell && !Intact(*entry.GameCell)) broken = true;
    if (broken) return std::nullopt;  // the floor has broken: stand still until the next round

    // bestDistance starts at the radius and so also serves as the cut-off: with radius 3, bots at
    // 2.5 and 1.2 yield the one at 1.2, and a bot at exactly 3 is ignored. Heights are left out of
    // the distance.
    const auto nearestBot = [&](engine::Vec3 around, float radius) -> std::optional<engine::Vec3> {
        std::optional<engine::Vec3> best;
        float bestDistance = radius;
        for (const auto& ref : flow.ListBotControllers) {
            const Bot* bot = ref.get();
            if (!bot || !Standing(*bot)) continue;
            const float d = engine::distance(Flat(around), Flat(bot->transform()->position()));
            if (d < bestDistance) {
                bestDistance = d;
                best = bot->transform()->position();
            }
        }
        return best;
    };

    if (!topic || topic == unknown) return nearestBot(me, kHuntRadius);
    // The nearest intact cell showing the board's picture.
    std::optional<engine::Vec3> cell;
    // Read only once a cell has been found, so the starting 0 can't shut out the first candidate.
    float best = 0;
    for (const auto& entry : floor->ListFloorGameCells) {
        const GameCell* c = entry.GameCell.get();
        if (!c || !Intact(*c) || PictureOf(*c) != topic) continue;
        const engine::Vec3 centre(entry.X, 0, entry.Z);
        const float d = engine::distance(Flat(me), centre);
        if (!cell || d < best) {
            cell = centre;
            best = d;
        }
    }
    if (!cell) return std::nullopt;
    // The search is centred on the chosen cell, not on the player, which keeps the detour close to
    // the place it must return to. Below 3, or with no number showing, the bot goes straight to
    // the cell.
    if (CountdownShown() >= 3)
        if (const auto bot = nearestBot(*cell, kKnockRadius)) return bot;
    return cell;
}

std::optional<engine::Vec3> AutoplayBot::LoseTarget(const GameFlowManager& flow) const {
    const FloorManager* floor = FloorManager::Instance.get();
    const SceneEnvironmentManager* environment = SceneEnvironmentManager::Instance.get();
    if (!floor || !environment || !environment->GameCellTopicTV || !flow.Player) return std::nullopt;
    const engine::Vec3 me = flow.Player->transform()->position();
    const engine::Texture* topic = PictureOf(*environment->GameCellTopicTV);
    const bool arrow = flow.Player->GOTutorial && flow.Player->GOTutorial->activeInHierarchy();
    std::optional<engine::Vec3> cell;
    float best = 0;
    for (const auto& entry : floor->ListFloorGameCells) {
        const GameCell* c = entry.GameCell.get();
        if (!c || !Intact(*c)) continue;
        // The round waits for the player on a topic cell while the arrow shows; otherwise any other cell.
        if ((PictureOf(*c) == topic) != arrow) continue;
        const engine::Vec3 centre(entry.X, 0, entry.Z);
        const float d = engine::distance(Flat(me), centre);
        if (!cell || d < best) {
            cell = centre;
            best = d;
        }
    }
    return cell;
}

// Needs a live flow and player, which it doesn't check itself: onUpdate calls it only with a
// target, and both target methods return none when the player is missing.
void AutoplayBot::SteerTo(engine::Vec3 target) {
    const GameFlowManager* flow = GameFlowManager::MyInstance.get();
    const engine::Vec3 d = Flat(target) - Flat(flow->Player->transform()->position());
    const float distance = engine::magnitude(d);
    // Returning here also keeps the divisions below away from a zero distance.
    if (distance < kOnCellDistance) {
        doing_ = "standing";
        SetStick({0, 0});
        return;
    }
    doing_ = "running";
    // The stick moves the player opposite to its axes (toward -x and -z); slower on the last stretch.
    const float push = engine::clampf(distance / 0.8f, 0.35f, 1.0f);
    SetStick({-d.x / distance * push, -d.z / distance * push});
}

void AutoplayBot::PlayAtRandom() {
    // While the hand isn't ready nothing is sent, so the last push stays in force until the next
    // choice.
    if (!hand_.Ready(engine::Time::deltaTime())) return;
    engine::RandomGenerator& random = hand_.random();
    const int choice = random.range(0, 4);
    if (choice == 0) {
        SetStick({0, 0});
        doing_ = "resting";
    } else if (choice == 1) {
        // The tap leaves the stick as it was, so a run chosen earlier goes on through it.
        hand_.TapAtRandomPoint();
        doing_ = "tapping";
    } else {
        const float angle = random.range(0.0f, 360.0f) * engine::kDeg2Rad;
        SetStick({std::cos(angle), std::sin(angle)});
        doing_ = "running";
    }
    hand_.Pause();
}

void AutoplayBot::SetStick(engine::Vec2 axes) {
    // The comparison is with the axes last sent, not last asked for, so small changes add up until
    // they pass: after 0.50, a request for 0.53 is dropped and one for 0.56 goes out. The first
    // call gets through whatever its value, because stickSent_ is still false.
    if (stickSent_ && std::fabs(axes.x - stick_.x) < 0.05f && std::fabs(axes.y - stick_.y) < 0.05f) return;
    stick_ = axes;
    stickSent_ = true;
    engine::InputEvent event;
    event.type = engine::InputEvent::Type::Joystick;
    event.axes = axes;
    engine::Engine::current().input().inject(std::move(event));
}

void AutoplayBot::describeState(engine::StateFields& out) const {
    out.set("mode", arcade::BotModeName(mode_));
    // The stick fields below report the axes last injected, which can differ by less than 0.05
    // from those last requested.
    out.set("doing", doing_);
    out.set("stickX", stick_.x);
    out.set("stickY", stick_.y);
}

}  // namespace Game1
