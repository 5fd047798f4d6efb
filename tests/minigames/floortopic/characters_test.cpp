// The floor game's characters in the real scene: the stick's directions on screen, the player as a trigger
// while it stands, knocking bots over by running into them, the knock-back flight over the edge, the bots'
// deaths, and the pool that hands the bots out.
#include <gtest/gtest.h>

#include <string>

#include "minigames/floortopic/config_bots.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "shell/utility/ragdoll_switcher.h"
#include "tests/minigames/floortopic/floor_topic_fixture.h"

namespace {

using Game1::Bot;
using Game1::Player;
using test::FloorTopicTest;
using test::Flow;

class FloorTopicCharacters : public FloorTopicTest {
  protected:
    // Level 4 (no tutorial) started, the bots parked far from the player in the floor's corners.
    void OpenPlaying(test::FloorTopicTweak tweak = {}) {
        ASSERT_NO_FATAL_FAILURE(Open(3, std::move(tweak)));
        Start();
        ASSERT_TRUE(StepTo(Flow::PREPARE));
        const float corner = floor().Boundary - 0.5f;
        for (int b = 0; b < static_cast<int>(flow().ListBotControllers.size()); ++b)
            Park(bot(b), corner, corner);
        Place(player(), 0, 0);
        h->step();
    }
    static void Park(Bot& bot, float x, float z) {
        Place(bot, x, z);
        bot.SwitchState(Bot::STATE::IN_BATTLE_STAY);
    }
    engine::Vec3 OnScreen(const Game1::Human& figure) const {
        return engine::Camera::main()->worldToScreenPoint(figure.transform()->position());
    }
};

TEST_F(FloorTopicCharacters, TheStickMovesThePlayerTheWayItIsPushedOnScreen) {
    ASSERT_NO_FATAL_FAILURE(OpenPlaying());
    const struct {
        float h, v;
        engine::Vec3 world;    // the way the player goes
        int screenX, screenY;  // the sign of its move on screen
    } cases[] = {{1, 0, {-1, 0, 0}, 1, 0},
                 {-1, 0, {1, 0, 0}, -1, 0},
                 {0, 1, {0, 0, -1}, 0, 1},
                 {0, -1, {0, 0, 1}, 0, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE("stick " + std::to_string(c.h) + "," + std::to_string(c.v));
        Place(player(), 0, 0);
        h->joystick(0, 0);
        h->step(2);
        const engine::Vec3 from = player().transform()->position();
        h->joystick(c.h, c.v);
        h->step(30);
        const engine::Vec3 moved = player().transform()->position() - from;
        // The camera follows the player: where it went, seen against where it was.
        const engine::Camera* camera = engine::Camera::main();
        const engine::Vec3 screenFrom = camera->worldToScreenPoint(from);
        // Full stick for half a second at the figure's own speed (ConfigPlayer.RunSpeed is 1).
        EXPECT_NEAR(engine::magnitude(moved), player().RunSpeed * 31 / 60.0f, 0.15f);
        EXPECT_GT(engine::dot(engine::normalizeSafe(moved), c.world), 0.99f);
        const engine::Vec3 screenMove = OnScreen(player()) - screenFrom;
        if (c.screenX != 0) {
            EXPECT_GT(screenMove.x * static_cast<float>(c.screenX), 20) << "sideways on screen";
        }
        if (c.screenY != 0) {
            EXPECT_GT(screenMove.y * static_cast<float>(c.screenY), 20) << "up or down on screen";
        }
        EXPECT_TRUE(player().IsMoving);
        EXPECT_FALSE(player().Collider->isTrigger()) << "a running player is solid";
    }
    h->joystick(0, 0);
    h->step();
    EXPECT_FALSE(player().IsMoving);
    EXPECT_TRUE(player().Collider->isTrigger()) << "a standing player pushes nobody";
}

TEST_F(FloorTopicCharacters, AFingerDraggedOnTheScreenSteersThePlayerLikeTheStick) {
    ASSERT_NO_FATAL_FAILURE(OpenPlaying());
    h->step(60);  // the loading curtain has opened
    Place(player(), 0, 0);
    const engine::Vec3 from = player().transform()->position();
    auto press = [&](engine::InputEvent::Type type, engine::Vec2 at) {
        engine::InputEvent event;
        event.type = type;
        event.position = at;
        h->engine().input().inject(event);
        h->step();
    };
    // Down anywhere below the top bar (the stick appears there), then dragged to the right.
    press(engine::InputEvent::Type::Down, {540, 700});
    press(engine::InputEvent::Type::Move, {760, 700});
    h->step(30);
    press(engine::InputEvent::Type::Up, {760, 700});
    const engine::Vec3 moved = player().transform()->position() - from;
    EXPECT_LT(moved.x, -1.5f) << "dragged right, the player runs toward -x, to the right on screen";
    EXPECT_NEAR(moved.z, 0, 0.1f);
    h->step(2);
    EXPECT_FALSE(player().IsMoving) << "let go, it stops";
}

TEST_F(FloorTopicCharacters, RunningIntoABotKnocksItAlongItsPathWhileStandingBesideOneDoesNot) {
    ASSERT_NO_FATAL_FAILURE(OpenPlaying());
    Bot& target = bot(0);
    Park(target, 0, -0.6f);  // overlapping the standing player
    h->step(20);
    EXPECT_EQ(target.CurrentState(), Bot::STATE::IN_BATTLE_STAY) << "a standing player is a trigger";

    Park(target, 0, -1.6f);
    h->joystick(0, 1);  // toward -z, into the bot
    ASSERT_TRUE(h->stepUntil([&] { return target.CurrentState() == Bot::STATE::FALL; }, 2));
    h->joystick(0, 0);
    const engine::Vec3 hitAt = target.transform()->position();
    // It flies away from the player: along -z, about the path's length.
    // Touched again while it flies, it is not knocked again.
    h->step(10);
    EXPECT_EQ(target.CurrentState(), Bot::STATE::FALL);
    EXPECT_FALSE(target.IsBeHit);
    h->step(26);
    const engine::Vec3 landed = target.transform()->position();
    EXPECT_LT(landed.z, hitAt.z - 3.0f) << "thrown about the path's length away from the player";
    // Landed on the floor it gets up after TimeBeHit; beyond the edge it dies.
    ASSERT_TRUE(h->stepUntil([&] { return target.CurrentState() != Bot::STATE::FALL; }, 2));
    if (floor().FindCellIndexByPosition(landed) >= 0) {
        EXPECT_EQ(target.CurrentState(), Bot::STATE::WANDER_IDLE);
    } else {
        EXPECT_TRUE(target.IsDead());
    }
}

TEST_F(FloorTopicCharacters, ABotKnockedOverTheEdgeDiesOnlyOnceItsFlightIsOver) {
    ASSERT_NO_FATAL_FAILURE(OpenPlaying());
    Bot& target = bot(0);
    const float edge = floor().Boundary;
    Park(target, 0, -edge + 0.8f);  // the path throws it 4 units over the -z edge
    target.PlayerHitPos = {0, 0, 0};
    target.IsBeHit = true;
    h->step();
    ASSERT_EQ(target.CurrentState(), Bot::STATE::FALL);
    // Over the hole beyond the edge it flies on while its flight lasts, and dies in the first frame after.
    float flown = 0;
    while (target.CurrentState() == Bot::STATE::FALL) {
        ASSERT_LE(target.PercentFall(), 1.0f + 1e-5f);
        flown = target.PercentFall();
        h->step();
    }
    EXPECT_TRUE(target.IsDead());
    EXPECT_GT(flown, 0.95f) << "it died " << flown << " of the way through its flight";
    EXPECT_LT(target.transform()->position().z, -edge) << "beyond the edge";
    const float y = target.transform()->position().y;
    ASSERT_TRUE(h->stepUntil([&] { return target.GoBlood->activeSelf(); }, 5)) << "blood at DeadThreshold";
    EXPECT_LE(target.transform()->position().y, Game1::BotsManager::Instance->ConfigBots->DeadThreshold);
    EXPECT_LT(target.transform()->position().y, y);
    // The ragdoll: every part of the figure set free, once; the living figures' parts stay out of physics.
    const auto& parts = target.RagdollSwitcher->rigidbodies;
    ASSERT_EQ(parts.size(), 11u);
    for (const auto& part : parts) EXPECT_TRUE(part->enabled() && !part->isKinematic());
    for (const auto& part : bot(1).RagdollSwitcher->rigidbodies) EXPECT_FALSE(part->enabled());
    h->step(30);
    EXPECT_LT(target.transform()->position().y,
              Game1::BotsManager::Instance->ConfigBots->DeadThreshold - 0.3f)
        << "it goes on sinking";
    // Fallen out of sight into the void, it leaves physics and is hidden, still dead.
    ASSERT_TRUE(h->stepUntil([&] { return !target.Animator->gameObject()->activeSelf(); }, 10));
    for (const auto& part : parts) EXPECT_FALSE(part->enabled());
    EXPECT_TRUE(target.IsDead());
}

TEST_F(FloorTopicCharacters, AFlightOfNoLengthIsOverAtOnce) {
    ASSERT_NO_FATAL_FAILURE(OpenPlaying([](engine::Scene& scene) {
        scene.findByName("BotsManager")->getComponent<Game1::BotsManager>()->ConfigBots->TimeFall = 0;
    }));
    Bot& target = bot(0);
    Park(target, 0, -floor().Boundary + 0.8f);
    target.PlayerHitPos = {0, 0, 0};
    target.IsBeHit = true;
    h->step(2);
    EXPECT_TRUE(target.IsDead()) << "landed off the floor at once";
}

TEST_F(FloorTopicCharacters, ABotRunningToATargetAHairAwayArrivesInItsFirstFrame) {
    ASSERT_NO_FATAL_FAILURE(OpenPlaying());
    Bot& runner = bot(0);
    const engine::Vec3 at = runner.transform()->position();
    EXPECT_TRUE(runner.MoveBotToDes(at + engine::Vec3(0.005f, 0, 0)));
    EXPECT_FALSE(runner.MoveBotToDes(at + engine::Vec3(3, 0, 0)));
}

TEST_F(FloorTopicTest, ThePoolRepeatsTheKindsAndALevelBeyondItReusesItsFirstBots) {
    ASSERT_NO_FATAL_FAILURE(Open(3, [](engine::Scene& scene) {
        auto& bots = *scene.findByName("BotsManager")->getComponent<Game1::BotsManager>()->ConfigBots;
        bots.ListData.resize(2);
        bots.MaximumQuantity = 6;
        test::DesignOf(scene, 4).BotsQuantity = 8;
    }));
    const auto& pool = Game1::BotsManager::Instance->DicBotControllers;
    ASSERT_EQ(pool.size(), 6u);
    const auto& kinds = Game1::BotsManager::Instance->ConfigBots->ListData;
    for (int key = 0; key < 6; ++key)
        EXPECT_EQ(pool.at(key)->RunSpeed,
                  kinds[static_cast<size_t>(key % 2)].GOBot->getComponent<Bot>()->RunSpeed);
    ASSERT_EQ(flow().ListBotControllers.size(), 8u);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(flow().ListBotControllers[static_cast<size_t>(i)].get(), pool.at(i % 6).get());
}

TEST_F(FloorTopicTest, AnEmptyPoolLeavesTheBotsOutAndTheLevelGoesOn) {
    ASSERT_NO_FATAL_FAILURE(Open(0, [](engine::Scene& scene) {
        scene.findByName("BotsManager")->getComponent<Game1::BotsManager>()->ConfigBots->MaximumQuantity = 0;
    }));
    EXPECT_TRUE(flow().ListBotControllers.empty());
    ASSERT_TRUE(h->stepUntil([&] { return flow().IsLevelJudged(); }, 10)) << "a level with no bot is won";
    EXPECT_EQ(Setting("1_Floor_Topic_Win"), 1);
}

TEST_F(FloorTopicCharacters, TheTutorialArrowKeepsItsWorldDirectionWhileThePlayerTurns) {
    ASSERT_NO_FATAL_FAILURE(OpenPlaying());
    player().TurnOnTutorial({0, 0, 10});
    EXPECT_TRUE(player().GOTutorial->activeSelf());
    h->joystick(1, 0);  // running toward -x
    h->step(20);
    h->joystick(0, 0);
    EXPECT_GT(engine::dot(player().GOTutorial->transform()->forward(), engine::Vec3(0, 0, 1)), 0.999f);
    player().TurnOffTutorial();
    EXPECT_FALSE(player().GOTutorial->activeSelf());
}

}  // namespace
