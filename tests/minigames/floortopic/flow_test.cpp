// The floor game's rounds, driven through the real scene: the tap, the dealing, the topic board and the
// countdown, the tutorial's wait, the earthquake and the explosion, and the judgement (win, loss, next
// round), with the edges where a round ends early or a result would come twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "minigames/floortopic/camera_manager.h"
#include "minigames/floortopic/game_flow_states.h"
#include "minigames/floortopic/scene_environment_manager.h"
#include "minigames/floortopic/ui_manager.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/joystick.h"
#include "platform/ui/text.h"
#include "tests/minigames/floortopic/floor_topic_fixture.h"

namespace {

using Game1::Bot;
using Game1::GameCell;
using Game1::Player;
using test::FloorTopicTest;
using test::Flow;

// Null means that the cell shows nothing: no renderer, an inactive object or no texture.
const engine::Texture* PictureOf(const GameCell& cell) {
    const engine::SpriteRenderer* renderer = cell.SpriteRenderer.get();
    return renderer && renderer->gameObject()->activeSelf() ? renderer->sprite.texture.get() : nullptr;
}

// Steers the outcome of a round by placing figures: on a selected cell they survive the break, on
// another they fall. The selection is made anew for a round, so cells are looked up after the
// dealing, not before.
class FloorTopicFlow : public FloorTopicTest {
  protected:
    bool Selected(int index) const {
        const auto& s = flow().ListSelectedCellIndexes;
        return std::find(s.begin(), s.end(), index) != s.end();
    }
    // Returns the lowest matching index, or -1 when no cell matches. PlaceOn turns -1 into a huge
    // index, and at() then throws instead of placing the figure somewhere wrong.
    int FirstCell(bool selected) const {
        for (int i = 0; i < static_cast<int>(floor().ListFloorGameCells.size()); ++i)
            if (Selected(i) == selected) return i;
        return -1;
    }
    // Puts a figure on the middle of a cell.
    void PlaceOn(Game1::Human& figure, int index) const {
        const auto& entry = floor().ListFloorGameCells.at(static_cast<size_t>(index));
        Place(figure, entry.X, entry.Z);
    }
    // Every bot on a cell that breaks, told to stay there.
    void SendBotsToBreakingCells() {
        for (int b = 0; b < static_cast<int>(flow().ListBotControllers.size()); ++b) {
            PlaceOn(bot(b), FirstCell(false));
            // Read back after the placing, so the bot's target is the very spot where it stands.
            // Without it the bot would keep its earlier target and could leave the cell.
            bot(b).NextInBattlePos = bot(b).transform()->position();
        }
    }
    // A hidden countdown gets a word of its own, so old text left in the label cannot pass for a
    // shown number.
    std::string Countdown() const {
        const Game1::UIManager& ui = *Game1::UIManager::Instance;
        return ui.GOCountDown->activeSelf() ? ui.TxtCountDown->text : "(hidden)";
    }
    // Asks for the whole hierarchy, so a hint under a hidden parent counts as not shown.
    bool HintShown() const { return Game1::UIManager::Instance->GOHint->activeInHierarchy(); }
};

// Follows level 1 through its states in order, checking at each what the player, bots, cells and
// interface have taken over from the flow. The bots are put on breaking cells, which makes the
// round a win and not the start of another one.
TEST_F(FloorTopicFlow, ATutorialRoundFromTheTapToAWin) {
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(flow().CurrentLevel, 1);
    EXPECT_EQ(flow().GetCurrentState(), Flow::TAP_TO_PLAY) << "START_LEVEL enters TAP_TO_PLAY in its entry";
    EXPECT_EQ(floor().ListFloorGameCells.size(), 9u);
    ASSERT_EQ(flow().ListBotControllers.size(), 3u);
    EXPECT_EQ(player().CurrentState(), Player::STATE::FREEZE);
    EXPECT_TRUE(player().Collider->isTrigger());
    // Far more than a frame, to show that no timer starts the round.
    h->stepSeconds(3);
    EXPECT_EQ(flow().GetCurrentState(), Flow::TAP_TO_PLAY) << "the round waits for the tap";

    Start();
    h->step();
    EXPECT_EQ(flow().GetCurrentState(), Flow::PREPARE);
    EXPECT_EQ(player().CurrentState(), Player::STATE::IN_BATTLE);
    EXPECT_TRUE(Game1::UIManager::Instance->DynamicJoystick->gameObject()->activeSelf());
    ASSERT_TRUE(flow().SelectedTopicData);

    ASSERT_TRUE(StepTo(Flow::RANDOMIZE));
    const auto& topic = *flow().SelectedTopicData;
    const int m = static_cast<int>(flow().ListSelectedCellIndexes.size());
    EXPECT_GE(m, 1);
    EXPECT_LE(m, flow().LevelDesignData->MatchCellMaxQuantity);
    int blank = 0, showingTopic = 0;
    for (int i = 0; i < 9; ++i) {
        // A true comparison adds 1, so both lines count cells.
        blank += PictureOf(cell(i)) == nullptr;
        showingTopic += PictureOf(cell(i)) == topic.Sprite->texture.get();
        if (Selected(i)) {
            EXPECT_EQ(PictureOf(cell(i)), topic.Sprite->texture.get());
        }
    }
    EXPECT_EQ(blank, flow().LevelDesignData->NoTopicCellQuantity);
    // The loop found the topic on each selected cell; an equal total therefore rules it out on the
    // others.
    EXPECT_EQ(showingTopic, m) << "the topic is on its cells only";

    ASSERT_TRUE(StepTo(Flow::SHOW_TOPIC));
    const GameCell& board = *Game1::SceneEnvironmentManager::Instance->GameCellTopicTV;
    EXPECT_EQ(PictureOf(board), topic.Sprite->texture.get());
    // The board is filled on entering the state, but the countdown is read after a further frame,
    // once the state has been updated.
    h->step();
    EXPECT_EQ(Countdown(), "6");
    for (int b = 0; b < 3; ++b) EXPECT_EQ(bot(b).CurrentState(), Bot::STATE::IN_BATTLE_RUN);

    EXPECT_TRUE(HintShown());

    // Level 1 teaches: the arrow shows the way and the round waits for the player on a topic cell, the
    // countdown gone and the hint line still telling what to do.
    ASSERT_TRUE(StepTo(Flow::TUTORIAL, 10));
    EXPECT_TRUE(player().GOTutorial->activeSelf());
    // Longer than the whole countdown, which began at 6, so the wait cannot be one that merely
    // runs on a timer.
    h->stepSeconds(8);
    EXPECT_EQ(flow().GetCurrentState(), Flow::TUTORIAL);
    EXPECT_EQ(Countdown(), "(hidden)");
    EXPECT_TRUE(HintShown());
    // Standing on a topic cell is what ends the wait. The bots are moved before the same frame, so
    // they are already on cells that will break when the shaking begins.
    PlaceOn(player(), flow().ListSelectedCellIndexes.front());
    SendBotsToBreakingCells();
    h->step();
    EXPECT_EQ(flow().GetCurrentState(), Flow::EARTHQUAKE);
    EXPECT_FALSE(player().GOTutorial->activeSelf());
    EXPECT_FALSE(HintShown());
    EXPECT_TRUE(Game1::CameraManager::Instance->IsShaking);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(cell(i).currentState(), Selected(i) ? GameCell::STATE::IDLE : GameCell::STATE::SHAKING)
            << i;

    ASSERT_TRUE(StepTo(Flow::BEFORE_SHOW_RESULT, 5));
    EXPECT_FALSE(Game1::CameraManager::Instance->IsShaking);
    // The cells are checked one frame after the flow has moved on, which gives them an update in
    // their new state.
    h->step();
    for (int i = 0; i < 9; ++i) EXPECT_EQ(cell(i).HasBroken, !Selected(i)) << i;
    // The bots do not die at the moment of the break; they first have to fall.
    ASSERT_TRUE(h->stepUntil([&] { return flow().CountAliveBots() == 0; }, 2));
    // The player reacts to the last bot's death in a later update, while the flow is still waiting
    // to judge.
    h->step();
    EXPECT_EQ(player().CurrentState(), Player::STATE::POST_BATTLE);
    EXPECT_EQ(flow().GetCurrentState(), Flow::BEFORE_SHOW_RESULT);

    ASSERT_TRUE(StepTo(Flow::SHOW_RESULT, 5));
    EXPECT_TRUE(flow().IsLevelJudged());
    EXPECT_EQ(player().CurrentState(), Player::STATE::VICTORY);
    EXPECT_TRUE(Game1::SceneEnvironmentManager::Instance->VFXFirework->activeSelf());
    // The stored settings started at 0, so these are the effects of a single win. They are read
    // before the further 3 seconds, during which the flow must stay where it is.
    EXPECT_EQ(Setting("1_Floor_Topic_Win"), 1);
    EXPECT_EQ(Setting("Star"), 1);
    EXPECT_EQ(Setting("Cash"), 100);
    h->stepSeconds(3);
    EXPECT_EQ(flow().GetCurrentState(), Flow::SHOW_RESULT) << "the shell's overlay takes over";
}

// One bot is kept alive beside the player, so the judgement gives neither a win nor a loss. The
// next round must start with the survivors and with a floor that shows neither holes nor old
// pictures.
TEST_F(FloorTopicFlow, ASurvivingBotBringsAnotherRoundOnTheRestoredFloor) {
    ASSERT_NO_FATAL_FAILURE(Open(3));  // level 4: no tutorial
    Start();
    ASSERT_TRUE(StepTo(Flow::EARTHQUAKE));
    PlaceOn(player(), flow().ListSelectedCellIndexes.front());
    SendBotsToBreakingCells();
    // Overrides what the call above did to bot 0. Its target has to be moved as well, or it would
    // run back towards the breaking cell.
    PlaceOn(bot(0), flow().ListSelectedCellIndexes.front());
    bot(0).NextInBattlePos = bot(0).transform()->position();
    // Taken now because the dead bots are gone from the list once the next round begins.
    const size_t bots = flow().ListBotControllers.size();
    ASSERT_TRUE(StepTo(Flow::BEFORE_SHOW_RESULT, 10));
    // Judged: a bot lives, so SHOW_RESULT began the next round in its entry, which passed TAP_TO_PLAY in
    // its first update.
    ASSERT_TRUE(StepTo(Flow::PREPARE, 5));
    EXPECT_FALSE(flow().IsLevelJudged());
    EXPECT_EQ(flow().ListBotControllers.size(), 1u) << "the " << bots - 1 << " dead bots left the level";
    EXPECT_EQ(bot(0).CurrentState(), Bot::STATE::WANDER_IDLE);
    for (int i = 0; i < static_cast<int>(floor().ListFloorGameCells.size()); ++i) {
        EXPECT_FALSE(cell(i).HasBroken);
        EXPECT_EQ(PictureOf(cell(i)), flow().ConfigTopics->DefaultTopic.Sprite->texture.get());
    }
    // Still the 3 wins the level was opened with.
    EXPECT_EQ(Setting("1_Floor_Topic_Win"), 3) << "no result yet";
}

// Follows a loss from the break through the fall and the death to the stored result, then waits
// longer to show that the loss is counted once.
TEST_F(FloorTopicFlow, APlayerOnABreakingCellFallsDiesAndLosesOnce) {
    ASSERT_NO_FATAL_FAILURE(Open(3));
    Start();
    ASSERT_TRUE(StepTo(Flow::EARTHQUAKE));
    PlaceOn(player(), FirstCell(false));
    ASSERT_TRUE(StepTo(Flow::BEFORE_SHOW_RESULT, 5));
    ASSERT_TRUE(h->stepUntil([&] { return player().CurrentState() == Player::STATE::FALL; }, 1));
    // Twelve frames of 1/60 second at speed 5 make a drop of 1.0; with one frame standing still it
    // is about 0.92. The two checks below allow just this range.
    const float y = player().transform()->position().y;
    h->step(12);
    // At FallSpeed; a frame may pass still when the last bot dies with the player (POST_BATTLE, then FALL).
    EXPECT_GE(y - player().transform()->position().y, 11 * 5.0f / 60 - 1e-3f);
    EXPECT_LE(y - player().transform()->position().y, 12 * 5.0f / 60 + 1e-3f);
    ASSERT_TRUE(h->stepUntil([&] { return player().IsDead(); }, 2));
    EXPECT_TRUE(player().GoBlood->activeSelf());
    EXPECT_EQ(flow().GetCurrentState(), Flow::BEFORE_SHOW_RESULT) << "the death enters the wait again";
    // The tolerance is a little more than one frame, so the remaining time must be almost the full
    // wait again.
    EXPECT_NEAR(flow().TimeLeft(), flow().LevelDesignData->ConfigTime->TiemToShowResult, 0.02f)
        << "and its wait starts over";
    ASSERT_TRUE(StepTo(Flow::SHOW_RESULT, 5));
    EXPECT_EQ(Setting("1_Floor_Topic_Lose"), 1);
    EXPECT_EQ(Setting("1_Floor_Topic_Win"), 3);
    EXPECT_TRUE(flow().IsRestartLevel);
    // The flow goes on running after the result, and a second judgement would raise the count to
    // 2.
    h->stepSeconds(3);
    EXPECT_EQ(Setting("1_Floor_Topic_Lose"), 1);
}

// With no bot to outlast, the level is won without the round being played. The player's fall is
// made to end after the judgement, so its death arrives when the result is already stored.
TEST_F(FloorTopicFlow, ALevelWithoutBotsIsWonWithoutATapAndALaterFallChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(Open(0, [](engine::Scene& scene) {
        auto& design = test::DesignOf(scene, 1);
        design.BotsQuantity = 0;
        // A short wait brings the judgement forward, while the slow fall set below delays the
        // death.
        design.ConfigTime->TiemToShowResult = 0.1f;
        // The player spawns beside the floor and is still falling when the level is judged won.
        auto* players = scene.findByName("PlayerManager")->getComponent<Game1::PlayerManager>();
        players->ConfigPlayer->DefaultPlayerSpawnPos = {20, 0, 0};
        players->ConfigPlayer->FallSpeed = 2.0f;
    }));
    ASSERT_TRUE(StepTo(Flow::SHOW_RESULT, 2));
    // Shows that the win came from the missing bots and not from a tap given on the way.
    EXPECT_FALSE(flow().IsTappedToPlay);
    EXPECT_EQ(Setting("1_Floor_Topic_Win"), 1);
    ASSERT_TRUE(h->stepUntil([&] { return player().IsDead(); }, 5));
    h->stepSeconds(3);
    EXPECT_EQ(flow().GetCurrentState(), Flow::SHOW_RESULT) << "a judged level ignores later deaths";
    EXPECT_EQ(Setting("1_Floor_Topic_Lose"), 0);
}

// The expected texts fit the time left less a tenth, rounded up: 2.11 gives 2.01 and shows 3,
// while 2.05 gives 1.95 and shows 2. At 0.1 nothing remains, so the label is hidden.
TEST_F(FloorTopicFlow, TheCountdownShowsWholeSecondsRoundedUpAndNothingInTheLastTenth) {
    ASSERT_NO_FATAL_FAILURE(Open(3));
    Start();
    ASSERT_TRUE(StepTo(Flow::SHOW_TOPIC));
    auto* showTopic = static_cast<Game1::GameFlowStateShowTopic*>(flow().StateObject(Flow::SHOW_TOPIC));
    const struct {
        float left;
        const char* shown;
    } cases[] = {{2.5f, "3"},  {2.11f, "3"},       {2.05f, "2"},       {1.05f, "1"},
                 {0.15f, "1"}, {0.1f, "(hidden)"}, {0.05f, "(hidden)"}};
    for (const auto& c : cases) {
        // Writing the timer directly makes each case independent of the time the earlier ones used
        // up. The values stay above zero, so the state does not end between cases.
        showTopic->timeLeft = c.left;
        h->step();
        EXPECT_EQ(Countdown(), c.shown) << c.left << " s left";
    }
    ASSERT_TRUE(StepTo(Flow::EARTHQUAKE, 1)) << "no tutorial on level 4";
}

// Neither the two named states nor a number outside the enumeration may displace the running
// state. It is checked right after each call, without a frame in between.
TEST_F(FloorTopicFlow, SwitchesToStatesWithoutAnObjectChangeNothing) {
    ASSERT_NO_FATAL_FAILURE(Open());
    for (const Flow state : {Flow::NONE, Flow::END, static_cast<Flow>(42)}) {
        flow().SwitchState(state);
        EXPECT_EQ(flow().GetCurrentState(), Flow::TAP_TO_PLAY);
    }
}

// Works on a bare configuration, without a scene. An exact match is taken in list order; failing
// that the last entry is used, for a level below the first as well as for one past the last. An
// empty list gives null, which callers must not dereference.
TEST(FloorTopicDesigns, ALevelPastTheLastPlaysTheLastDesignAndTheFirstOfTwinsWins) {
    Game1::ConfigLevelDesign config;
    EXPECT_EQ(config.GetLevelDesignByLevel(1), nullptr);
    // Levels 3 to 9 are left out and level 2 appears twice, so list order alone decides between b
    // and c.
    for (const auto& [name, level] : {std::pair{"a", 1}, {"b", 2}, {"c", 2}, {"d", 10}}) {
        Game1::ConfigLevelDesign::Data design;
        design.Name = name;
        design.Level = level;
        config.LevelDesigns.push_back(design);
    }
    EXPECT_EQ(config.GetLevelDesignByLevel(2)->Name, "b");
    EXPECT_EQ(config.GetLevelDesignByLevel(12)->Name, "d");
    EXPECT_EQ(config.GetLevelDesignByLevel(0)->Name, "d");
}

}  // namespace
