/*
 * Drives the match from one falling clock. onUpdate lowers timer and, once it reaches buzztimer,
 * starts TurnHead, which runs alongside it over many frames and closes by setting the next
 * buzztimer through UpdateBuzzerTime. turnhead keeps a second sequence from starting meanwhile.
 * The runners and the match-ended flag belong to GameManager: TurnHead calls it to hold, pick and
 * release runners, and it calls back into HandleGameEnd when the match ends.
 */
#include "minigames/redlight/detector.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "minigames/common/soilder.h"
#include "minigames/common/state_names.h"
#include "minigames/redlight/canvas_manager.h"
#include "minigames/redlight/configs.h"
#include "minigames/redlight/enemy.h"
#include "minigames/redlight/player.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"
#include "shell/sound/sound_manager.h"

namespace Game2 {

engine::InstanceRef<Detector> Detector::Instance;

const char* PhaseName(Detector::Phase phase) {
    static constexpr std::array<const char*, 5> kNames = {"Waiting", "Green", "Turning", "Red", "Ended"};
    return minigames::NameIn(kNames, phase);
}

std::string Detector::ClockText(float seconds) {
    // Rounding to whole milliseconds first matters because the float nearest 59.98 lies just below
    // it: cut directly it would give 97 hundredths, while 59980 ms gives 59 and 980 / 10 = 98.
    const int64_t ms =
        seconds > 0 ? static_cast<int64_t>(std::llround(static_cast<double>(seconds) * 1000.0)) : 0;
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>((ms / 1000) % 60),
                  static_cast<int>((ms % 1000) / 10));
    return text;
}

void Detector::onCreate() {
    if (!Instance) Instance = this;
}

void Detector::onStart() {
    if (greenlightAudio) greenlightAudio->stop();
    timeGreenLight = LevelDesign().TimeGreenLight;
    guards.clear();
    if (guardParent)
        for (int i = 0; i < guardParent->childCount(); ++i)
            if (Soilder* guard = guardParent->child(i)->gameObject()->getComponent<Soilder>())
                guards.emplace_back(guard);
    if (guards.empty()) engine::log::warn("Game2: the doll has no guards; nobody is shot at the red lights");
    wave = 0;
}

Detector::Phase Detector::CurrentPhase() const {
    const GameManager* game = GameManager::Instance.get();
    // The ended test comes first because a running TurnHead can still have red_ set after the
    // match ends; red_ comes before turnhead because both are true during the red part.
    if (game && game->GameEnd()) return Phase::Ended;
    const Velor_Game_CanvasManager* canvas = Velor_Game_CanvasManager::MyInstance.get();
    if (!canvas || !canvas->startGame) return Phase::Waiting;
    if (red_) return Phase::Red;
    return turnhead ? Phase::Turning : Phase::Green;
}

void Detector::onUpdate() {
    GameManager* game = GameManager::Instance.get();
    const Velor_Game_CanvasManager* canvas = Velor_Game_CanvasManager::MyInstance.get();
    if (!game || !canvas || game->GameEnd() || !canvas->startGame) return;
    const float dt = engine::Time::deltaTime();
    timer -= dt;
    if (timerText) {
        timerText->text = ClockText(timer);
        timerText->color = timer > kRedClockFrom ? engine::Color{1, 1, 1, 1} : engine::Color{1, 0, 0, 1};
    }
    if (!turnhead && buzztimer >= timer) {
        turnhead = true;
        engine::log::debug("TurnHead");
        turnHeadSequence = startSequence(TurnHead());
    }
    if (timer <= kTickFrom) {
        if (intervalTick <= 0.01f) {
            SoundManager::PlaySFX(SFXID::Tick);
            ++ticks_;
            intervalTick = IntervalTick;
        }
        intervalTick -= dt;
    }
    if (timer <= 0) {
        timer = 0;
        game->SetGameEnd(true, EndCause::TimeOut);
    }
}

void Detector::UpdateBuzzerTime() {
    if (greenlightAudio) greenlightAudio->play();
    // With 60 s on the clock and a 4 s green phase the head turns at 56. The clock keeps falling
    // during TurnHead, whose waits of 0.5, 1 and 1 s bring it to about 53.5, so the following turn
    // comes at about 49.5.
    buzztimer = timer - timeGreenLight;
}

engine::Sequence Detector::TurnHead() {
    Velor_Game_CanvasManager* canvas = Velor_Game_CanvasManager::MyInstance.get();
    if (dollHead) {
        engine::tween::rotateTo(dollHead.get(), {0, 180, 0}, HeadTurnSeconds);
        if (dollHead->childCount() > 0) dollHead->child(0)->gameObject()->setActive(true);
    }
    if (canvas && canvas->lightAnim) {
        canvas->lightAnim->gameObject()->setActive(true);
        canvas->lightAnim->setTrigger("start");
    }
    co_await engine::WaitSeconds(HeadTurnSeconds);

    if (canvas) canvas->TurnOnRedLight();
    if (GameManager* game = GameManager::Instance.get()) {
        // StopAI has to come before Alert: it holds the runners in enemiesList, and Alert moves
        // the suspects out of that list, so in the other order they would run on.
        game->StopAI();
        game->Alert();
        game->stopmovement = true;
    }
    red_ = true;
    co_await engine::WaitSeconds(1.0);

    ShootSoilders();
    if (GameManager::Instance) GameManager::Instance->DestroyAI();
    wave += 1;
    if (canvas) canvas->CountdownEnemy(wave);

    // A caught player holds the sequence here with turnhead and stopmovement still set, so no new
    // green phase can start before a revive; without a player it goes straight on.
    co_await engine::WaitUntil([] { return !Player::Instance || !Player::Instance->IsDead(); });
    co_await engine::WaitSeconds(1.0);

    // The red light is lifted before OnWaveEnd is raised, so the shield handler that Player adds
    // runs when moving is no longer caught.
    if (GameManager::Instance) GameManager::Instance->stopmovement = false;
    red_ = false;
    OnWaveEnd.Raise();
    if (dollHead) engine::tween::rotateTo(dollHead.get(), {0, 0, 0}, HeadTurnSeconds);
    // No wait may come between this line and the next: with turnhead cleared and the old buzztimer
    // still above the clock, onUpdate would start another head turn at once.
    turnhead = false;
    UpdateBuzzerTime();
    if (canvas) canvas->TurnOnGreenLight();
    if (GameManager::Instance) GameManager::Instance->StartAI(engine::Random::range(0.2f, 1.0f));
    StopSoilders();
}

void Detector::ShootSoilders() {
    std::vector<engine::Ref<engine::Transform>> suspects;
    if (GameManager::Instance)
        for (const auto& enemy : GameManager::Instance->DummyList)
            suspects.emplace_back(enemy ? enemy->transform() : nullptr);
    for (const auto& guard : guards)
        if (guard) guard->ShootDummy(suspects);
}

void Detector::StopSoilders() {
    for (const auto& guard : guards)
        if (guard) guard->Stop();
}

void Detector::HandleGameEnd(EndCause cause) {
    if (Velor_Game_CanvasManager::MyInstance) Velor_Game_CanvasManager::MyInstance->StopAllLights();
    if (GameManager::Instance) GameManager::Instance->StopAI();
    if (cause != EndCause::TimeOut) return;
    // Player::Die asks for an ending of its own, but gameEnd is already true, so that request is
    // ignored and the cause stays TimeOut.
    KillPlayer();
    engine::Ref<Detector> self = this;
    invoke("KillAllEnemies", 0.5f, [self] {
        if (self) self->KillAllEnemies();
    });
}

void Detector::KillPlayer() {
    if (Player* player = Player::Instance.get(); player && !player->IsDead()) player->Die();
}

void Detector::KillAllEnemies() {
    if (GameManager* game = GameManager::Instance.get()) {
        const auto roster = game->enemiesList;  // a death may change the roster
        for (const auto& enemy : roster) {
            if (!enemy || enemy->isDead || enemy->reached) continue;
            // Without guards the runners still fall, just without a shot.
            if (!guards.empty()) {
                const auto& guard =
                    guards[static_cast<size_t>(engine::Random::range(0, static_cast<int>(guards.size())))];
                if (guard) guard->Shoot(enemy->transform());
            }
            enemy->Die();
        }
    }
    wave += 1;
    if (Velor_Game_CanvasManager::MyInstance) Velor_Game_CanvasManager::MyInstance->CountdownEnemy(wave);
}

}  // namespace Game2
