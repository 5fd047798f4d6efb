/*
 * Each frame the bot reads the scene and answers with input events: taps on named buttons before
 * the match, then a finger held or lifted and a stick position while it runs. onUpdate picks the
 * stage, BeforePlay and Play choose by mode, and Press, Release and Steer inject the events.
 * holding_ and steering_ remember what was last sent, so a steady state sends nothing new. Outside
 * running play the finger is lifted first, so no hold is left over for the next stage.
 */
#include "minigames/redlight/bot.h"

#include <algorithm>
#include <cmath>

#include "minigames/redlight/canvas_manager.h"
#include "minigames/redlight/detector.h"
#include "minigames/redlight/game_manager.h"
#include "minigames/redlight/player.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/rect_transform.h"

namespace Game2 {
namespace {

// Where the bot's finger holds: low on the hold area, clear of the runner and of the skill button.
constexpr engine::Vec2 kHoldPoint{540, 300};
constexpr float kHeadAwayDegrees = 4.0f;  // a head turned less than this from away counts as away
// Of the full 752 this is an X scale of about 748, so the finger lifts just before the bar is
// full.
constexpr float kBarLetGo = 0.995f;       // the win bot lets go when the green bar is this full
constexpr float kMiddleTolerance = 1.0f;  // units off the middle before the win bot steers back

// An inactive match does not end the search: the next loaded scene is tried, and null means no
// scene shows the name.
engine::GameObject* Shown(const char* name) {
    for (engine::Scene* scene : engine::Engine::current().scenes().loadedScenes())
        if (engine::GameObject* g = scene->findByName(name); g && g->activeInHierarchy()) return g;
    return nullptr;
}

}  // namespace

bool RedLight_Bot::LooksGreen() {
    const Detector* doll = Detector::Instance.get();
    const Velor_Game_CanvasManager* game = Velor_Game_CanvasManager::MyInstance.get();
    // Without the doll, its head or the controller the answer is not green, so the win bot stays
    // off the hold area.
    if (!doll || !doll->dollHead || !game) return false;
    const float yaw = doll->dollHead->localEulerAngles().y;
    // A yaw of 0 is the head turned away. deltaAngle takes the short way round, so 358 degrees
    // counts as 2 off, inside the limit, where a plain subtraction would give 358.
    const bool away = std::abs(engine::deltaAngle(yaw, 0)) < kHeadAwayDegrees;
    bool lineGreen = true;
    // Colours are compared, not material pointers, and a missing line or red material leaves the
    // verdict to the head alone.
    if (game->EndLine && game->EndLine->sharedMaterial() && game->MatLineRed)
        lineGreen = !(game->EndLine->sharedMaterial()->color == game->MatLineRed->color);
    return away && lineGreen;
}

float RedLight_Bot::GreenBarShare() {
    const Velor_Game_CanvasManager* game = Velor_Game_CanvasManager::MyInstance.get();
    if (!game || !game->RecTFImgGreenLightRed) return 0;
    return game->RecTFImgGreenLightRed->transform()->localScale().x /
           Velor_Game_CanvasManager::kGreenBarWidth;
}

void RedLight_Bot::onUpdate() {
    const Velor_Game_CanvasManager* game = Velor_Game_CanvasManager::MyInstance.get();
    if (!game) return;
    const GameManager* field = GameManager::Instance.get();
    const bool ended = field && field->GameEnd();
    if (!game->startGame || ended) {
        if (holding_) Release();
        if (steering_ != 0) Steer(0);
        // Between StartGame and RealStartGame neither stage runs: Started() is already true while
        // startGame is still false.
        if (!game->Started()) BeforePlay(*game);
        return;
    }
    Play(*game);
}

bool RedLight_Bot::TapIfShown(const char* objectName) {
    if (!Shown(objectName)) return false;
    hand_.Tap(objectName);
    return true;
}

void RedLight_Bot::BeforePlay(const Velor_Game_CanvasManager&) {
    if (!hand_.Ready(engine::Time::deltaTime())) return;
    switch (mode_) {
        case arcade::BotMode::Win:
            if (TapIfShown("BtnSpinFree") || TapIfShown("BtnClosePaid") || TapIfShown("GOSkill")) return;
            break;
        case arcade::BotMode::Lose:
            if (TapIfShown("BtnCloseFree") || TapIfShown("BtnClosePaid")) return;
            break;
        case arcade::BotMode::Random: {
            static const char* const kChoices[] = {"BtnSpinFree",  "BtnSpinStarsPaid", "BtnCloseFree",
                                                   "BtnClosePaid", "GOSkill",          "BtnBoostSpin"};
            TapIfShown(kChoices[hand_.random().range(0, static_cast<int>(std::size(kChoices)))]);
            break;
        }
    }
}

void RedLight_Bot::Play(const Velor_Game_CanvasManager&) {
    const Player* player = Player::Instance.get();
    if (!player || player->IsDead()) {
        if (holding_) Release();
        return;
    }
    switch (mode_) {
        case arcade::BotMode::Win: {
            // One finger: the skill is tapped between two holds, never while holding.
            if (Shown("GOSkill") && !holding_ && hand_.Ready(engine::Time::deltaTime())) {
                hand_.Tap("GOSkill");
                return;
            }
            const bool go = LooksGreen() && GreenBarShare() < kBarLetGo;
            if (go && !holding_) Press();
            if (!go && holding_) Release();
            const float x = player->transform()->position().x;
            // Steers against the offset, full stick from 3 units out: x = 1.5 gives -0.5, x = -6
            // gives 2 clamped to 1, x = 0.8 gives 0.
            Steer(std::abs(x) > kMiddleTolerance ? std::clamp(-x / 3.0f, -1.0f, 1.0f) : 0.0f);
            break;
        }
        case arcade::BotMode::Lose:
            if (!holding_) Press();
            break;
        case arcade::BotMode::Random:
            if (!hand_.Ready(engine::Time::deltaTime())) return;
            hand_.Pause();
            switch (hand_.random().range(0, 4)) {
                case 0:
                    Press();
                    break;
                case 1:
                    Release();
                    break;
                case 2:
                    Steer(hand_.random().range(-1.0f, 1.0f));
                    break;
                default:
                    TapIfShown("GOSkill");
                    break;
            }
            break;
    }
}

void RedLight_Bot::Press() {
    // The random bot may choose Press twice running; without this check two Downs would go out
    // with no Up between.
    if (holding_) return;
    engine::InputEvent e;
    e.type = engine::InputEvent::Type::Down;
    e.position = kHoldPoint;
    engine::Engine::current().input().inject(e);
    holding_ = true;
    ++presses_;
}

void RedLight_Bot::Release() {
    if (!holding_) return;
    engine::InputEvent e;
    e.type = engine::InputEvent::Type::Up;
    e.position = kHoldPoint;
    engine::Engine::current().input().inject(e);
    holding_ = false;
}

void RedLight_Bot::Steer(float h) {
    // The comparison is with the last value sent, so small changes add up until they count: after
    // -0.5, -0.467 is held back and -0.433 is sent.
    if (std::abs(h - steering_) < 0.05f) return;
    steering_ = h;
    engine::InputEvent e;
    e.type = engine::InputEvent::Type::Joystick;
    e.axes = {h, 0};
    engine::Engine::current().input().inject(e);
}

void RedLight_Bot::describeState(engine::StateFields& out) const {
    out.set("mode", arcade::BotModeName(mode_));
    out.set("holding", holding_);
    out.set("presses", presses_);
    out.set("taps", hand_.Taps());
    out.set("steering", steering_);
}

}  // namespace Game2
