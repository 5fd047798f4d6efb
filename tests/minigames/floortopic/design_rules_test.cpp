// The floor game's designer values against the rules the game relies on, over every level design: the pool
// holds every level's bots, every other topic finds a cell, the round's topic never comes back as another
// topic, and the result waits for a falling player to reach its death height.
#include <gtest/gtest.h>

#include <set>

#include "minigames/floortopic/sound_manager.h"
#include "tests/minigames/floortopic/floor_topic_fixture.h"

namespace {

using test::FloorTopicTest;

// The values come from the opened scene, so the designs are checked as the game loads them. Most
// checks on a design are non-fatal, so one run can report several broken levels.
TEST_F(FloorTopicTest, EveryLevelDesignKeepsTheGamesRules) {
    ASSERT_NO_FATAL_FAILURE(Open());
    const Game1::ConfigLevelDesign& config = *flow().ConfigLevelDesign;
    const Game1::ConfigBots& bots = *Game1::BotsManager::Instance->ConfigBots;
    const Game1::ConfigPlayer& playerConfig = *Game1::PlayerManager::Instance->ConfigPlayer;
    const int topics = static_cast<int>(flow().ConfigTopics->ListData.size());
    // A FallSpeed of zero or less would spoil the division below, so 1 takes its place.
    const float fallSpeed = playerConfig.FallSpeed > 0 ? playerConfig.FallSpeed : 1.0f;
    // Time to fall at constant speed: from height 0 to a threshold of -10 at speed 5, for
    // instance, it is 2 seconds.
    const float fallSeconds = (floor().GroundHeight() - playerConfig.DeadThreshold) / fallSpeed;

    // With no designs the loop would pass without checking anything.
    ASSERT_FALSE(config.LevelDesigns.empty());
    for (const auto& design : config.LevelDesigns) {
        SCOPED_TRACE("level " + std::to_string(design.Level) + " (" + design.Name + ")");
        const int cells = design.FloorSize * design.FloorSize;
        EXPECT_GE(design.FloorSize, 2);
        EXPECT_LE(design.BotsQuantity, bots.MaximumQuantity) << "the pool must hold every bot of the level";
        EXPECT_GE(design.UnmatchTopicQuantity, 1);
        // Strictly fewer, because the round's own topic is not dealt as another one: of 8 topics
        // at most 7 remain.
        EXPECT_LT(design.UnmatchTopicQuantity, topics) << "fewer other topics than topics";
        EXPECT_GE(design.MatchCellMaxQuantity, 1);
        // Counted with the largest number of topic cells, the tightest case: a floor of 3 with 1
        // topic cell and 2 blank ones leaves 9 - 1 - 2 = 6 cells, enough for 6 other topics.
        EXPECT_GE(cells - design.MatchCellMaxQuantity - design.NoTopicCellQuantity,
                  design.UnmatchTopicQuantity)
            << "every other topic needs a cell";
        // Fatal, since the next line dereferences it.
        ASSERT_TRUE(design.ConfigTime);
        const auto& time = *design.ConfigTime;
        for (const float t : {time.TimeToRandomizeImageOnFloor, time.TimeToShowTopic, time.TimeToShakeFloor,
                              time.TimeShakingFloor, time.TiemToShowResult})
            EXPECT_GT(t, 0);
        EXPECT_GT(time.TiemToShowResult, fallSeconds) << "the round is judged before the player has fallen";
        // Stricter than the check above: a wait less than half a second longer than the fall fails
        // here alone, which tells a thin margin from a round judged too early.
        EXPECT_GT(time.TiemToShowResult, fallSeconds + 0.5f) << "little margin for a player falling late";
    }
    // Ten levels, each with its own design; the first with the tutorial.
    for (int level = 1; level <= 10; ++level) EXPECT_EQ(config.GetLevelDesignByLevel(level)->Level, level);
    EXPECT_TRUE(config.HasTutorial(1));
    EXPECT_EQ(config.GetLevelDesignByLevel(1)->FloorSize, 3);
    EXPECT_EQ(config.GetLevelDesignByLevel(10)->FloorSize, 6);
    EXPECT_EQ(config.GetLevelDesignByLevel(10)->BotsQuantity, 12);
}

TEST_F(FloorTopicTest, TopicsBotKindsAndSoundsAreWhatTheGameExpects) {
    ASSERT_NO_FATAL_FAILURE(Open());
    const auto& topics = flow().ConfigTopics->ListData;
    ASSERT_GE(topics.size(), 8u);
    // Textures are compared by address; a shared one is stored once and leaves the set smaller
    // than the topic list.
    std::set<const engine::Texture*> pictures;
    for (size_t i = 0; i < topics.size(); ++i) {
        ASSERT_TRUE(topics[i]);
        EXPECT_EQ(topics[i]->ID, static_cast<int>(i) + 1) << "the dealing finds a topic by ID - 1";
        ASSERT_TRUE(topics[i]->Sprite && topics[i]->Sprite->texture);
        pictures.insert(topics[i]->Sprite->texture.get());
    }
    EXPECT_EQ(pictures.size(), topics.size()) << "every topic has a picture of its own";
    ASSERT_TRUE(flow().ConfigTopics->DefaultTopic.Sprite);
    // A cell showing the default picture must not be mistaken for one that was dealt a topic.
    EXPECT_EQ(pictures.count(flow().ConfigTopics->DefaultTopic.Sprite->texture.get()), 0u);

    const Game1::ConfigBots& bots = *Game1::BotsManager::Instance->ConfigBots;
    EXPECT_EQ(bots.ListData.size(), 3u);
    EXPECT_EQ(bots.MaximumQuantity, 12);
    // The player's speed is the product of two values, so lowering either one can let a bot kind
    // catch up.
    const float playerSpeed = player().RunSpeed * Game1::PlayerManager::Instance->ConfigPlayer->RunSpeed;
    for (auto kind : bots.ListData) {
        ASSERT_TRUE(kind.BotController()) << kind.Name;
        EXPECT_LT(kind.BotController()->RunSpeed, playerSpeed) << kind.Name << " outruns the player";
    }
    for (const auto& entry : Game1::SoundManager::Instance->ListSoundData) {
        EXPECT_TRUE(entry.soundID()) << entry.Name;
        EXPECT_FALSE(entry.ListAudioSource.empty()) << entry.Name;
    }
    EXPECT_FALSE(flow().HaveRevive) << "a lost level is not played on";
}

}  // namespace
