// Imposter driven through its real scene, headless: level scaling and the crowd's placement, the bites of
// the player and of the crowd as they land, the clock, the win and the loss handed to the shell, and the
// revive with its protection.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "app/build_list.h"
#include "minigames/arcade/imposter/arena.h"
#include "minigames/arcade/imposter/attack_area.h"
#include "minigames/arcade/imposter/scene.h"
#include "minigames/arcade/imposter/ui.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/storage/settings.h"
#include "platform/ui/joystick.h"
#include "platform/ui/text.h"
#include "shell/overlay/infinity_ui.h"
#include "tests/minigames/imposter/imposter_fixture.h"

namespace test {
namespace {

// Distance from the world's origin along the floor; height is left out.
float FlatDistance(engine::Vec3 p) {
    return std::sqrt(p.x * p.x + p.z * p.z);
}

// Reads the skin off the hips mesh. Callers compare the shared pointers, so two skins are equal
// only when they are the same material object, not when they merely look alike. The path must
// exist on the figure, as nothing here checks for null.
const std::shared_ptr<engine::Material>& Skin(const Imposter_Enemy& enemy) {
    return enemy.gameObject()
        ->find("Figure/Model/Hips/Hips.Mesh")
        ->getComponent<engine::MeshRenderer>()
        ->sharedMaterial();
}

TEST(ImposterLevels, FiguresAndPlaySecondsGrowWithTheWinsUpToTheirCaps) {
    struct Case {
        int wins, figures;
        float seconds;
        const char* clock;
    };
    // Each win adds two figures and five seconds: seven wins give 6 + 7 * 2 = 20 figures and 45 +
    // 7 * 5 = 80 seconds, the first level at both caps. Thirty wins must stay there, and INT_MAX
    // must as well, which it would not if the sum overflowed before being capped.
    for (const Case c : {Case{0, 6, 45, "00:45"}, Case{1, 8, 50, "00:50"}, Case{7, 20, 80, "01:20"},
                         Case{30, 20, 80, "01:20"}, Case{INT_MAX, 20, 80, "01:20"}}) {
        SCOPED_TRACE(c.wins);
        Harness h(HarnessOptions::withBuildList());
        // The wins are written before the run begins, because the level takes its size from them
        // as it comes up. Each case has a harness of its own, so no count carries over from the
        // one before.
        h.engine().settings().setInt("17_Imposter_Win", c.wins);
        ASSERT_TRUE(app::beginRun(h.engine(), "17_Imposter"));
        ASSERT_TRUE(h.stepUntil([] { return static_cast<bool>(Imposter_Controller::MyInstance); }, 10));
        const Imposter_Controller& game = *Imposter_Controller::MyInstance;
        EXPECT_EQ(game.Level(), c.wins);
        EXPECT_EQ(game.NumberEnemy, c.figures);
        EXPECT_FLOAT_EQ(game.TimePlay, c.seconds);
        EXPECT_EQ(game.UI->PlayTime->text, c.clock);
        EXPECT_EQ(game.UI->NumberEnemy->text, std::to_string(c.figures));
        EXPECT_EQ(game.MyStateVal, LevelState::Waiting);
        ASSERT_EQ(game.Enemies.size(), static_cast<size_t>(c.figures));
        // Every figure stands in the ring around the player's start, in one of the skins.
        for (const Imposter_Enemy* enemy : game.LiveEnemies()) {
            const float d = FlatDistance(enemy->transform()->position());
            EXPECT_GE(d, game.MinDistance);
            // The outer bound has a little slack for rounding.
            EXPECT_LE(d, game.InitRadius + 1e-4f);
            EXPECT_NE(std::find(game.Materials.begin(), game.Materials.end(), Skin(*enemy)),
                      game.Materials.end());
        }
        // The hint shows how to steer until the start; the joystick comes with play.
        EXPECT_TRUE(game.UI->InfinityUI->gameObject()->activeInHierarchy());
        EXPECT_FALSE(game.UI->VariableJoystick->gameObject()->activeInHierarchy());
        const engine::GameObject* line = game.UI->InfinityUI->gameObject()->find("HintLine/Text");
        ASSERT_NE(line, nullptr) << "one line says what to do while the hand shows";
        EXPECT_EQ(line->getComponent<engine::Text>()->text, "拖动去咬其他人, 别被他们咬到!");
        EXPECT_NE(game.Player->gameObject()->find("MarkerRing"), nullptr)
            << "the player stands out of the crowd";
        EXPECT_NE(game.Player->gameObject()->find("MarkerAbove"), nullptr);
        EXPECT_EQ(game.LiveEnemies().front()->gameObject()->find("MarkerRing"), nullptr);
    }
}

// The skin dresses the body, limbs and hair of each figure and nothing else: the head and visor keep their
// look, and the soft shadow under the figure stays a see-through dark disc.
TEST(ImposterLooks, TheSkinDressesTheBodyAndTheShadowStaysSoft) {
    Harness h(HarnessOptions::withBuildList());
    ASSERT_TRUE(app::beginRun(h.engine(), "17_Imposter"));
    ASSERT_TRUE(h.stepUntil([] { return static_cast<bool>(Imposter_Controller::MyInstance); }, 10));
    const Imposter_Controller& game = *Imposter_Controller::MyInstance;
    ASSERT_FALSE(game.LiveEnemies().empty());
    // A wrong path is recorded as a failure and gives null instead of crashing. That failure
    // matters for the "not the skin" checks below, which a null material would otherwise pass
    // unnoticed.
    const auto materialOf = [](const Imposter_Enemy& enemy, const char* path) {
        const engine::GameObject* part = enemy.gameObject()->find(path);
        EXPECT_TRUE(part) << path;
        return part ? part->getComponent<engine::MeshRenderer>()->sharedMaterial() : nullptr;
    };
    for (const Imposter_Enemy* enemy : game.LiveEnemies()) {
        const auto skin = Skin(*enemy);
        for (const char* worn :
             {"Figure/Model/Hips/Spine/Spine.Mesh", "Figure/Model/Hips/UpperLeg.L/UpperLeg.L.Mesh",
              "Figure/Model/Hips/Spine/Head/Hair"})
            EXPECT_EQ(materialOf(*enemy, worn), skin) << worn;
        // These parts must not share the skin's material, or changing the skin would recolour them
        // too.
        for (const char* own :
             {"Figure/Model/Hips/Spine/Head/Head.Mesh", "Figure/Model/Hips/Spine/Head/Visor"})
            EXPECT_NE(materialOf(*enemy, own), skin) << own;
        const auto shadow = materialOf(*enemy, "Figure/Shadow");
        ASSERT_TRUE(shadow);
        EXPECT_NE(shadow, skin);
        EXPECT_TRUE(shadow->transparent);
        EXPECT_LT(shadow->color.a, 0.5f);
        EXPECT_LT(shadow->color.r + shadow->color.g + shadow->color.b, 0.1f) << "dark, not the skin's colour";
    }
}

// A place drawn on one of the room's props is drawn again.
TEST_F(ImposterTest, EachFigureDrawsItsSkinThenItsPlaceThenItsHeadingInThatOrder) {
    constexpr uint64_t kSeed = 4242;
    // The seed is set in the tweak, after the scene is built and before it comes alive, so draws
    // made while building cannot shift the sequence. The local generator with the same seed then
    // replays what the controller draws. One draw more, fewer or in another order breaks every
    // figure after it.
    ASSERT_NO_FATAL_FAILURE(Open(0, [](Imposter_Controller&) { engine::Random::setSeed(kSeed); }));
    engine::RandomGenerator random(kSeed);
    for (int i = 0; i < game().NumberEnemy; ++i) {
        SCOPED_TRACE(i);
        const int skin = random.range(0, static_cast<int>(game().Materials.size()));
        engine::Vec2 p;
        // A refused place uses up draws as well, so this loop has to refuse for the same reasons
        // as the level: too near the middle, or on a prop. The y of the drawn point is the world's
        // z.
        do {
            p = random.insideUnitCircle() * game().InitRadius;
        } while (std::sqrt(p.x * p.x + p.y * p.y) < game().MinDistance ||
                 game().Arena->Blocks({p.x, 0, p.y}));
        const float yaw = random.range(0.0f, 360.0f) * engine::kDeg2Rad;
        const Imposter_Enemy& figure = enemy(i);
        EXPECT_EQ(Skin(figure), game().Materials[static_cast<size_t>(skin)]);
        EXPECT_NEAR(figure.transform()->position().x, p.x, 1e-4f);
        EXPECT_NEAR(figure.transform()->position().z, p.y, 1e-4f);
        // The heading is compared as a direction, which avoids trouble where 360 degrees meets 0.
        // Yaw 0 gives (0, 1) in x and z, yaw 90 gives (1, 0).
        const engine::Vec3 forward = figure.transform()->forward();
        EXPECT_NEAR(forward.x, std::sin(yaw), 1e-3f);
        EXPECT_NEAR(forward.z, std::cos(yaw), 1e-3f);
    }
}

// Places are drawn in a disc and refused inside the minimum distance. The minimum must therefore
// be the smaller, or no draw is ever accepted, and the disc must end short of the walls.
TEST(ImposterScene, ItsPlacementCanAlwaysSucceedInsideTheWalls) {
    const ImposterPlacement placement = imposterPlacement();
    EXPECT_GT(placement.initRadius, 0);
    EXPECT_LT(placement.minDistance, placement.initRadius);
    EXPECT_LT(placement.initRadius, placement.arenaHalfSize);
}

TEST_F(ImposterTest, APlacementThatCouldNeverSucceedIsLoweredAndTheCrowdStillComes) {
    // No point in a disc of radius 5 lies 8 from its middle, so drawing until one fits would never
    // end. The level has to lower the minimum, while the radius still holds as the outer bound.
    ASSERT_NO_FATAL_FAILURE(Open(0, [](Imposter_Controller& game) {
        game.InitRadius = 5;
        game.MinDistance = 8;
    }));
    EXPECT_LT(game().MinDistance, game().InitRadius);
    ASSERT_EQ(game().LiveEnemies().size(), 6u);
    for (const Imposter_Enemy* figure : game().LiveEnemies()) {
        EXPECT_GE(FlatDistance(figure->transform()->position()), game().MinDistance);
        EXPECT_LE(FlatDistance(figure->transform()->position()), 5 + 1e-4f);
    }
}

// ---- Bites -----------------------------------------------------------------------------------------------

TEST_F(ImposterTest, TwoFiguresInThePlayersBiteDieTogetherAndThePlayerGrowsTwoSteps) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Start();
    ParkCrowd();
    StandPlayer(0, 0, 0);
    Imposter_Enemy& a = enemy(0);
    Imposter_Enemy& b = enemy(1);
    Stand(a, -0.35f, 0.8f, 270);  // back to back, side-on to the player: nobody else bites
    Stand(b, 0.35f, 1.3f, 90);
    // Waits for either death and then checks both without another step, so the two must fall in
    // the same frame.
    ASSERT_TRUE(h->stepUntil([&] { return a.IsDead || b.IsDead; }, 2));
    EXPECT_TRUE(a.IsDead);
    EXPECT_TRUE(b.IsDead);
    EXPECT_FALSE(a.gameObject()->activeSelf());
    EXPECT_TRUE(a.EffectDead->activeInHierarchy()) << "the vanish effect stays where the figure stood";
    EXPECT_EQ(player().CurKill, 2);
    EXPECT_FLOAT_EQ(player().transform()->localScale().x, 1 + 2 * player().KillScaleUp);
    EXPECT_EQ(game().Enemies.size(), 4u);
    // The crowd's count is already 4 here, but the label is read a frame later, once the UI has
    // had its update.
    h->step();
    EXPECT_EQ(game().UI->NumberEnemy->text, "4");
    EXPECT_EQ(player().AttackArea->AttackDetect->localScale(), engine::Vec3(0, 0, 0));
    EXPECT_FALSE(player().IsDead);
}

TEST_F(ImposterTest, TheBiteLandsTheFiguresBiteTimeAfterItStarts) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Start();
    ParkCrowd();
    StandPlayer(0, 0, 0);
    Imposter_Enemy& prey = enemy(0);
    // The prey is turned sideways, so it has no one in front of it to bite back.
    Stand(prey, 0, 1.0f, 90);
    ASSERT_TRUE(h->stepUntil([&] { return player().Animator->getBool("Attack"); }, 1));
    const double begun = h->engine().clock().time;
    float marker = 0;
    ASSERT_TRUE(h->stepUntil(
        [&] {
            // The largest size is kept, because the marker is back at zero once the bite has
            // landed.
            marker = std::max(marker, player().AttackArea->AttackDetect->localScale().x);
            return prey.IsDead;
        },
        2));
    // The tolerance is between three and four frames at 60 a second, as both the start and the
    // landing are only seen at frame ends.
    EXPECT_NEAR(h->engine().clock().time - begun, player().TimeAttack, 0.06);
    EXPECT_GT(marker, 0.5f) << "the marker grows while the bite comes";
}

TEST_F(ImposterTest, AFigureBitingThePlayerAndAnotherAtOnceKillsBothAndTheLevelIsLost) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Start();
    ParkCrowd();
    // The biter faces +z with the player and one of its own in front of it; only those two are left
    // besides it, so the kill would have emptied the crowd but for the player's death.
    Imposter_Enemy& biter = enemy(0);
    Imposter_Enemy& victim = enemy(1);
    const std::vector<Imposter_Enemy*> others = game().LiveEnemies();
    // `others` is a list of its own, so its indexes stay valid while EnemyDead takes figures out
    // of the crowd. Four of the six go, starting at index 2.
    for (size_t i = 2; i < others.size(); ++i) game().EnemyDead(*others[i]);
    ASSERT_EQ(game().Enemies.size(), 2u);
    Stand(biter, 0, 0, 0);
    StandPlayer(-0.3f, 0.9f, 270);  // facing away from both
    Stand(victim, 0.35f, 1.2f, 90);
    ASSERT_TRUE(StepTo(LevelState::Stopped, 3));
    EXPECT_TRUE(player().IsDead);
    EXPECT_TRUE(victim.IsDead);
    EXPECT_FALSE(biter.IsDead);
    // The player counts as a kill like any figure, hence 2.
    EXPECT_EQ(biter.CurKill, 2);
    EXPECT_EQ(Stored("Lose"), 1);
    EXPECT_EQ(Stored("Win"), 0);
    // The biter stood still to bite and keeps its agent stopped until its next wander target.
    EXPECT_EQ(biter.MyStateVal, FigureState::Run);
    EXPECT_TRUE(biter.NavAgent->isStopped);
}

// Start is not called, so the level is still waiting. AttackDone is called directly, which tests
// that the landing itself is refused and not merely that no bite begins.
TEST_F(ImposterTest, BitesOutsidePlayKillNobody) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Imposter_Enemy& prey = enemy(0);
    prey.transform()->setPosition(player().transform()->position() + engine::Vec3(0, 0, 1));
    player().AttackDone();
    // Stepping back by the figure's own forward puts the player exactly one unit in front of it,
    // whatever heading it drew.
    enemy(1).transform()->setPosition(player().transform()->position() - enemy(1).transform()->forward());
    enemy(1).AttackDone();
    EXPECT_FALSE(prey.IsDead);
    EXPECT_FALSE(player().IsDead);
    EXPECT_EQ(game().Enemies.size(), 6u);
}

TEST_F(ImposterTest, TheBiteAreaIsReadInTheWorldSoItTurnsAndGrowsWithThePlayer) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Start();
    ParkCrowd();
    StandPlayer(0, 0, 90);  // facing +x
    const Imposter_AttackArea& area = *player().AttackArea;
    engine::Transform& probe = *enemy(0).transform();
    // The figure serves only as a point to test. No frame is stepped, so neither its agent nor a
    // bite can interfere.
    auto inside = [&](float x, float z) {
        probe.setPosition({x, 0, z});
        return area.CheckInside(&probe);
    };
    EXPECT_TRUE(inside(1.0f, 0));
    EXPECT_FALSE(inside(0, 1.0f));
    EXPECT_FALSE(inside(1.8f, 0));
    // At scale 1.5 a point 1.8 ahead is 1.2 in the player's own units and falls inside, while 2.4
    // is 1.6 and stays out. Unscaled, 1.8 was out of reach.
    player().transform()->setLocalScale({1.5f, 1.5f, 1.5f});
    EXPECT_TRUE(inside(1.8f, 0));
    EXPECT_TRUE(inside(1.0f, 0.7f));
    EXPECT_FALSE(inside(2.4f, 0));
}

TEST_F(ImposterTest, AFigureThatStepsInJustAfterABiteIsBittenToo) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Start();
    ParkCrowd();
    StandPlayer(0, 0, 0);
    Imposter_Enemy& first = enemy(0);
    Imposter_Enemy& second = enemy(1);
    Stand(first, 0, 1.0f, 90);
    ASSERT_TRUE(h->stepUntil([&] { return first.IsDead; }, 2));
    // Placed without a step in between, so the second figure is there while the first bite is
    // still ending. The player must be able to begin a new bite from that state.
    Stand(second, 0, 1.0f, 90);  // in front before the bite's clip has played out
    ASSERT_TRUE(h->stepUntil([&] { return second.IsDead; }, 3)) << "the player stood frozen mid-bite";
    EXPECT_EQ(player().CurKill, 2);
}

// ---- The clock, the win and the revive -------------------------------------------------------------------

TEST_F(ImposterTest, TheClockRunningOutWithFiguresLeftLosesAndShowsZero) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Start();
    ParkCrowd();
    StandPlayer(0, 0, 0);
    // With no wins the clock holds 45 seconds, so the wait has to cover all of it.
    ASSERT_TRUE(StepTo(LevelState::Stopped, 45));
    // An exact zero: the clock stops there and does not keep the negative rest of the last frame.
    EXPECT_EQ(game().TimePlay, 0);
    EXPECT_EQ(game().UI->PlayTime->text, "00:00");
    EXPECT_EQ(Stored("Lose"), 1);
    EXPECT_FALSE(player().IsDead);
}

TEST_F(ImposterTest, ClearingTheCrowdWinsInTheNextFramesAndThePlayerStops) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Start();
    // Killing through EnemyDead empties the crowd without any bites, so the player's position does
    // not matter.
    for (Imposter_Enemy* figure : game().LiveEnemies()) game().EnemyDead(*figure);
    EXPECT_TRUE(game().Enemies.empty());
    // The first frame notices the empty crowd and turns to Win; the second hands the result over
    // and stops. The stored count is therefore read only after the second.
    h->step();
    EXPECT_EQ(game().MyStateVal, LevelState::Win);
    h->step();
    EXPECT_EQ(game().MyStateVal, LevelState::Stopped);
    EXPECT_EQ(Stored("Win"), 1);
    EXPECT_EQ(game().UI->NumberEnemy->text, "0");
    // An agent still heading elsewhere would keep walking after the win.
    EXPECT_EQ(player().NavAgent->destination(), player().Des);
}

TEST_F(ImposterTest, ARevivedPlayerCannotBeBittenForTwoSecondsAndItsMarkerStartsAtZero) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Start();
    ParkCrowd();
    Imposter_Enemy& biter = enemy(0);
    Imposter_Enemy& prey = enemy(1);
    Stand(biter, 0, 0, 0);
    StandPlayer(0, 1.0f, 90);
    // Six frames give the biter a head start of a tenth of a second. The player's own bite on the
    // prey, begun after them, is then still winding up when it dies.
    h->step(6);
    Stand(prey, 1.0f, 1.0f, 0);  // in front of the player, which starts a bite of its own too late
    ASSERT_TRUE(StepTo(LevelState::Stopped, 3));
    ASSERT_TRUE(player().IsDead);
    ASSERT_FALSE(prey.IsDead);
    // Without a half-grown marker here, the check for a reset after the revive would prove
    // nothing.
    ASSERT_GT(player().AttackArea->AttackDetect->localScale().x, 0) << "the player vanished mid-bite";

    game().Revive();
    EXPECT_EQ(game().MyStateVal, LevelState::Playing);
    EXPECT_FALSE(player().IsDead);
    EXPECT_TRUE(player().gameObject()->activeSelf());
    EXPECT_EQ(player().MyStateVal, FigureState::Immortal);
    EXPECT_EQ(player().AttackArea->AttackDetect->localScale(), engine::Vec3(0, 0, 1));
    EXPECT_FALSE(player().EffectDead->activeSelf());
    // The bite cut short by the death is not taken up where it stopped: the prey still in front is bitten a
    // whole bite's time after the revive.
    const double revived = h->engine().clock().time;
    ASSERT_TRUE(h->stepUntil([&] { return prey.IsDead; }, 1));
    // A bite taken up where it stopped would need only about the six frames it was behind. Close
    // to a full bite's time, less two frames for rounding, shows that it began anew.
    EXPECT_GE(h->engine().clock().time - revived, player().TimeAttack - 0.03);
    StandPlayer(0, 1.0f, 90);  // back in front of the biter
    // By the end of this wait, about one bite's time and 1.8 seconds have passed since the revive.
    // A bite landing by then would have had to start before the two seconds of protection were
    // over.
    h->stepSeconds(1.8);
    EXPECT_FALSE(player().IsDead) << "bitten while protected";
    EXPECT_EQ(game().MyStateVal, LevelState::Playing);
    // Protection over: the next bite kills, and the vanish is shown where the player is now.
    ASSERT_TRUE(h->stepUntil([&] { return player().IsDead; }, 2));
    EXPECT_GT(h->engine().clock().time, 0);
    // The effect was already shown once at the first death, so its position is checked again for
    // the second.
    const engine::Vec3 effect = player().EffectDead->transform()->position();
    EXPECT_NEAR(effect.z, player().transform()->position().z, 0.01f);
}

TEST_F(ImposterTest, ARevivalAfterTheClockRanOutGivesTheClockTenSeconds) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Start();
    ParkCrowd();
    StandPlayer(0, 0, 0);
    ASSERT_TRUE(StepTo(LevelState::Stopped, 45));
    ASSERT_EQ(game().TimePlay, 0);
    game().Revive();
    // The clock stood at zero, so without these seconds the next frame would lose the level again.
    EXPECT_FLOAT_EQ(game().TimePlay, Imposter_Controller::kReviveSeconds);
    EXPECT_EQ(game().UI->PlayTime->text, "00:10");
    h->stepSeconds(1);
    EXPECT_EQ(game().MyStateVal, LevelState::Playing) << "the paid revive was lost at once";
    // About nine of the ten seconds are left, and the wait leaves some to spare.
    ASSERT_TRUE(StepTo(LevelState::Stopped, 11));
    // The count adds up: one loss before the revive and one after it.
    EXPECT_EQ(Stored("Lose"), 2);
}

TEST_F(ImposterTest, TheArrowPointsToTheNearestFigureLeft) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Start();
    // The parked figures stand at x -10.5, farther away than both figures placed below, so they
    // cannot draw the arrow.
    ParkCrowd();
    StandPlayer(0, 0, 0);
    // The first figure is 4 away along +x and the second 6 away along -z. The arrow points to +x
    // until the nearer one dies, then turns to -z.
    Stand(enemy(0), 4, 0, 90);
    Stand(enemy(1), 0, -6, 90);
    h->step();
    engine::Vec3 arrow = player().Rada->forward();
    EXPECT_NEAR(arrow.x, 1, 1e-3f);
    game().EnemyDead(enemy(0));
    h->step();
    arrow = player().Rada->forward();
    EXPECT_NEAR(arrow.z, -1, 1e-3f);
}

}  // namespace
}  // namespace test

namespace test {
namespace {

// A finger (or the mouse) pressing the lower screen and dragging to the right walks the player to the right.
TEST_F(ImposterTest, AFingerDraggedOnTheLowerScreenSteersThePlayer) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Start();
    h->stepSeconds(1);  // the tap-to-play panel has gone
    // Parked after the wait, so that the crowd is at the wall when the walk begins and does not
    // bite the player on the way.
    ParkCrowd();
    const engine::Vec3 from = player().transform()->position();
    // The finger moves 300 to the right and not at all up or down, so the walk should run along +x
    // with z nearly unchanged. It stays down after the drag, which keeps the stick pushed for the
    // second that follows.
    h->drag({540, 500}, {840, 500}, 10);
    h->stepSeconds(1);
    h->release({840, 500});
    const engine::Vec3 to = player().transform()->position();
    EXPECT_GT(to.x - from.x, 2) << "the player walks where the finger pushes";
    EXPECT_NEAR(to.z, from.z, 0.5f);
    EXPECT_GT(player().transform()->forward().x, 0.9f) << "and faces that way";
}

}  // namespace
}  // namespace test
