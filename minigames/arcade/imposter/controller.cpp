/*
 * Runs one level as a small state machine. Creation reads the level, scales the clock and the
 * crowd to it, places the figures and waits; StartGame() opens play. While playing, each update
 * checks the outcome, feeds the joystick to the player and runs the clock. An outcome only sets
 * Win or Lose; the next update hands the result over and stops, and Revive() can lead back into
 * play. Enemies is the shared list of who is left, and emptying it wins the level.
 */
#include "minigames/arcade/imposter/controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "minigames/arcade/common/level_record.h"
#include "minigames/arcade/common/state_report.h"
#include "minigames/arcade/imposter/arena.h"
#include "minigames/arcade/imposter/enemy.h"
#include "minigames/arcade/imposter/player.h"
#include "minigames/arcade/imposter/ui.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "shell/sound/sound_manager.h"

// Set in onCreate(); the bot and the biter marks look the controller up here each frame and cope
// with it being empty.
engine::InstanceRef<Imposter_Controller> Imposter_Controller::MyInstance;

namespace {

// The smallest share of the placement ring kept when the minimum distance has to be lowered.
constexpr float kPlacementRingShare = 0.9f;
// Draws of a figure's place that may fall on props before a place on a prop is taken (a room packed so
// full cannot happen with the game's own rooms; the figure then steps off on the floor's nearest point).
constexpr int kPlacementDraws = 1000;

}  // namespace

// ---- Creation ------------------------------------------------------------------------------------------

void Imposter_Controller::onCreate() {
    GamePlayController::onCreate();
    MyInstance = this;
    level_ = arcade::ReadCurrentLevel("Imposter");
    ApplyLevelScaling(level_);
    // Must come between scaling and placing: PlaceCrowd() uses the figure count from the one, and
    // DrawPlace() could loop forever without the limits checked by the other.
    CheckPlacementLimits();
    PlaceCrowd();
    MyStateVal = MyState::Waiting;
}

void Imposter_Controller::ApplyLevelScaling(int level) {
    TimePlay = std::min(BaseTime + IncreaseTimeByLevel * static_cast<float>(level), MaxTime);
    // Computed in 64 bits and clamped before narrowing: level 100000 with 30000 more figures a
    // level would give 3 billion, too many for an int.
    const long long figures =
        static_cast<long long>(BaseNumberEnemy) + static_cast<long long>(level) * IncreaseNumberEnemyByLevel;
    NumberEnemy = static_cast<int>(std::clamp<long long>(figures, 0, MaxNumberEnemy));
    ShowClock();
    if (UI) UI->SetNumberEnemy(NumberEnemy);
}

void Imposter_Controller::CheckPlacementLimits() {
    // Written as a negated comparison so that a NaN radius is caught too; isfinite() then rejects
    // infinity.
    if (!(InitRadius > 0) || !std::isfinite(InitRadius)) {
        engine::log::error("Imposter: a placement radius of " + std::to_string(InitRadius) + "; using 10");
        InitRadius = 10;
    }
    // A point of the disc is drawn until it lies at least MinDistance out, which never happens unless
    // MinDistance is below the radius.
    if (!(MinDistance < InitRadius * kPlacementRingShare)) {
        // With a radius of 10 and a minimum of 12, the minimum becomes 9. The ring from 9 to 10 is
        // 19% of the disc, so about one draw in five still lands in it.
        const float lowered = InitRadius * kPlacementRingShare;
        engine::log::error("Imposter: figures cannot be placed at least " + std::to_string(MinDistance) +
                           " from the start within " + std::to_string(InitRadius) + "; using " +
                           std::to_string(lowered));
        MinDistance = lowered;
    }
}

void Imposter_Controller::PlaceCrowd() {
    if (Materials.empty()) {
        engine::log::error("Imposter: no skins for the crowd; the figures keep the template's look");
    }
    // The first figure is the template for the copies, so without it there can be no crowd at all.
    if (Enemies.empty() || !Enemies.front()) {
        engine::log::error("Imposter: the scene has no first figure to copy; there is nobody to hunt");
        Enemies.clear();
        NumberEnemy = 0;
        if (UI) UI->SetNumberEnemy(0);
        return;
    }
    engine::GameObject& first = *Enemies.front()->gameObject();
    engine::Transform* parent = first.transform()->parent();
    for (int i = 0; i < NumberEnemy; ++i) {
        // Figures already in the scene are used first and copies fill up the rest: with 3 in the
        // list and 8 wanted, indices 3 to 7 are copied. Each pass appends at most one, so index i
        // exists below.
        if (i >= static_cast<int>(Enemies.size())) {
            engine::GameObject* copy = engine::instantiate(first, parent);
            Imposter_Enemy* added = copy ? copy->getComponent<Imposter_Enemy>() : nullptr;
            if (!added) {
                engine::log::error("Imposter: the first figure cannot be copied; the crowd stops at " +
                                   std::to_string(i));
                NumberEnemy = i;
                break;
            }
            Enemies.emplace_back(added);
        }
        Imposter_Enemy* enemy = Enemies[static_cast<size_t>(i)].get();
        // Skin and place are drawn before the empty entry is skipped, so the figures after it get
        // the same random draws either way. The skin is used as an index only when there are
        // materials.
        const int skin = engine::Random::range(0, static_cast<int>(Materials.size()));
        const engine::Vec2 p = DrawPlace(i);
        if (!enemy) continue;
        engine::Transform* t = enemy->transform();
        t->setPosition({p.x, t->position().y, p.y});
        t->rotate({0, engine::Random::range(0.0f, 360.0f), 0});
        enemy->gameObject()->setName("Imposter_Enemy_" + std::to_string(i));
        if (!Materials.empty()) enemy->Init(Materials[static_cast<size_t>(skin)]);
    }
    Enemies.erase(std::remove_if(Enemies.begin(), Enemies.end(), [](const auto& e) { return !e; }),
                  Enemies.end());
    if (UI) UI->SetNumberEnemy(static_cast<int>(Enemies.size()));
}

// Draws by rejection around the world's origin: the inner loop repeats until the point lies in the
// ring, the outer one until it is clear of the props. Without an arena the first point in the ring
// is taken.
engine::Vec2 Imposter_Controller::DrawPlace(int figure) {
    for (int draw = 0;; ++draw) {
        engine::Vec2 p;
        do {
            p = engine::Random::insideUnitCircle() * InitRadius;
        } while (std::sqrt(p.x * p.x + p.y * p.y) < MinDistance);
        if (!Arena || !Arena->Blocks({p.x, 0, p.y})) return p;
        if (draw + 1 >= kPlacementDraws) {
            engine::log::error("Imposter: no free floor found for figure " + std::to_string(figure) +
                               " among the props; it stands on one");
            return p;
        }
    }
}

// Skips empty references but does not test IsDead. The list is a copy, so a caller may go on
// looping over it while EnemyDead() shrinks Enemies.
std::vector<Imposter_Enemy*> Imposter_Controller::LiveEnemies() const {
    std::vector<Imposter_Enemy*> live;
    live.reserve(Enemies.size());
    for (const auto& enemy : Enemies)
        if (enemy) live.push_back(enemy.get());
    return live;
}

// ---- The level, frame by frame -------------------------------------------------------------------------

void Imposter_Controller::StartGame() {
    // Only a waiting level starts, so a repeated call cannot restart one that is running or over.
    if (MyStateVal != MyState::Waiting) return;
    ShowClock();
    for (Imposter_Enemy* enemy : LiveEnemies()) enemy->StartGame();
    if (Player) Player->StartGame();
    if (UI) {
        UI->SetInfinityActive(false);
        UI->SetVariableJoystickActive(true);
    }
    MyStateVal = MyState::Playing;
}

bool Imposter_Controller::CheckWinLose() {
    // Tested before the crowd, so a player who dies in the same frame as the last figure loses.
    if (!Player || Player->IsDead) {
        MyStateVal = MyState::Lose;
        return true;
    }
    const std::vector<Imposter_Enemy*> live = LiveEnemies();
    const auto dead =
        std::count_if(live.begin(), live.end(), [](const Imposter_Enemy* e) { return e->IsDead; });
    // Bitten figures leave the list through EnemyDead(), so the usual win is 0 dead of 0 left.
    if (dead == static_cast<long>(live.size())) {
        DecideWin();
        MyStateVal = MyState::Win;
        return true;
    }
    return false;
}

void Imposter_Controller::onUpdate() {
    switch (MyStateVal) {
        case MyState::Playing:
            UpdatePlaying();
            break;
        case MyState::Win:
            SoundManager::PlaySFX(SFXID::Laugh);
            // Stopped is set before the result is handed over, so it happens once, and a state set
            // during that call is not overwritten afterwards.
            MyStateVal = MyState::Stopped;
            WinGame();
            if (Player) Player->Win();
            ShowCount();
            break;
        case MyState::Lose:
            MyStateVal = MyState::Stopped;
            LoseGame();
            break;
        case MyState::Waiting:
        case MyState::Stopped:
            break;
    }
}

void Imposter_Controller::UpdatePlaying() {
    // Checked before the clock runs, so a crowd finished off in time wins even if this frame would
    // have used up the last of it.
    if (CheckWinLose()) return;
    if (Player && UI) Player->SetData(UI->GetVariableJoystickVal());
    TimePlay -= engine::Time::deltaTime();
    if (TimePlay <= 0) {
        // Held at 0 so the clock never shows a negative time; Revive() also recognises a loss on
        // time by it.
        TimePlay = 0;
        MyStateVal = MyState::Lose;
    }
    ShowCount();
    ShowClock();
}

void Imposter_Controller::EnemyDead(Imposter_Enemy& enemy) {
    if (!IsPlaying()) return;
    enemy.Die();
    // Also sweeps out empty references. Erasing shifts the entries, so this must not be called
    // from a loop running directly over Enemies.
    Enemies.erase(std::remove_if(Enemies.begin(), Enemies.end(),
                                 [&](const auto& e) { return !e || e.get() == &enemy; }),
                  Enemies.end());
}

void Imposter_Controller::Revive() {
    GamePlayController::Revive();
    if (Player) Player->Revive();
    // Only an expired clock is refilled, as the next update would otherwise lose again at once; a
    // player bitten with 12 seconds left goes on with those 12.
    if (TimePlay <= 0) TimePlay = kReviveSeconds;
    MyStateVal = MyState::Playing;
    ShowClock();
}

void Imposter_Controller::ShowCount() {
    if (UI) UI->SetNumberEnemy(static_cast<int>(LiveEnemies().size()));
}

void Imposter_Controller::ShowClock() {
    // The fraction is cut off: 59.9 shows as 59, and 0 is shown during the last second of play.
    if (UI) UI->SetPlayTime(static_cast<int>(TimePlay));
}

// ---- State dumps ---------------------------------------------------------------------------------------

void Imposter_Controller::describeOwnState(engine::StateFields& out) const {
    out.set("TimePlay", TimePlay);
    out.set("NumberEnemy", NumberEnemy);
    // Falls as figures are bitten, while NumberEnemy keeps the count the level was set up with.
    out.set("EnemiesLeft", static_cast<int>(LiveEnemies().size()));
    if (const Imposter_Player* player = Player.get()) {
        out.set("PlayerState", Imposter_Character::StateName(player->MyStateVal));
        out.set("PlayerDead", player->IsDead);
        out.set("CurKill", player->CurKill);
        out.set("PlayerScale", player->transform()->localScale().x);
    }
}
