// The floor of the floor game: its layout and cell lookup, the cells' shaking and breaking, and the dealing
// of the round's pictures, with the designs the dealing cannot fill.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "minigames/floortopic/game_flow_states.h"
#include "minigames/floortopic/sound_manager.h"
#include "minigames/floortopic/utils.h"
#include "platform/audio/audio_source.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "platform/render/sprite_renderer.h"
#include "tests/minigames/floortopic/floor_topic_fixture.h"

namespace {

using Game1::GameCell;
using test::FloorTopicTest;
using test::Flow;

// Null stands for a blank cell, whether the renderer is missing, its object is switched off or its
// sprite has no texture. The texture's address identifies the picture, so callers compare
// pointers.
const engine::Texture* PictureOf(const GameCell& cell) {
    const engine::SpriteRenderer* renderer = cell.SpriteRenderer.get();
    return renderer && renderer->gameObject()->activeSelf() ? renderer->sprite.texture.get() : nullptr;
}

// Cell i of a floor of five lies at x = (2 - i / 5) * s and z = (2 - i % 5) * s, with whole
// division: cell 5 is at (s, 2s). The lookup is then probed at cell centres, on a shared border
// and just past the outer edge.
TEST_F(FloorTopicTest, AFloorOfFiveLaysItsCellsFromPlusXAndPlusZAndFindsTheIntactCellUnderAPoint) {
    ASSERT_NO_FATAL_FAILURE(Open());
    floor().InitFloor(5);
    h->step();
    const float s = floor().TemplateGameCell->Size();
    ASSERT_EQ(floor().ListFloorGameCells.size(), 25u);
    // Half the width of five cells, measured from the floor's centre.
    EXPECT_FLOAT_EQ(floor().Boundary, 2.5f * s);
    const float y = floor().FloorCellY;
    const struct {
        int index;
        float x, z;
    } layout[] = {{0, 2 * s, 2 * s}, {4, 2 * s, -2 * s}, {5, s, 2 * s}, {24, -2 * s, -2 * s}};
    for (const auto& c : layout) {
        const engine::Vec3 p = cell(c.index).transform()->position();
        EXPECT_NEAR(p.x, c.x, 1e-4) << c.index;
        EXPECT_NEAR(p.y, y, 1e-4) << c.index;
        EXPECT_NEAR(p.z, c.z, 1e-4) << c.index;
    }
    // A point on this line touches both cells, so it shows which one the lookup prefers: the lower
    // index, with a hundredth less giving cell 1.
    const float border = 1.5f * s;  // between cell 0 (z = 2s) and cell 1 (z = s)
    const struct {
        engine::Vec3 point;
        int index;
    } lookups[] = {{{2 * s, 0, 2 * s}, 0},          {{2 * s, 40, 2 * s}, 0} /* height ignored */,
                   {{2 * s, 0, border}, 0},         {{2 * s, 0, border - 0.01f}, 1},
                   {{-2.5f * s, 0, -2.5f * s}, 24}, {{-2.5f * s - 0.01f, 0, 0}, -1},
                   {{0, 0, 2.6f * s}, -1}};
    for (const auto& c : lookups)
        EXPECT_EQ(floor().FindCellIndexByPosition(c.point), c.index) << c.point.x << "," << c.point.z;

    // Breaking the cell that owns the border shows that the lookup does not hand the point on to
    // the intact neighbour.
    cell(0).SwitchState(GameCell::STATE::BROKEN);
    h->step();
    EXPECT_EQ(floor().FindCellIndexByPosition({2 * s, 0, border}), -1)
        << "the border belongs to cell 0, a hole";
    EXPECT_EQ(floor().FindCellIndexByPosition({2 * s, 0, border - 0.01f}), 1);
    // The positions are random, so many draws are tried; the fatal checks stop at the first one
    // off the floor.
    for (int n = 0; n < 200; ++n) {
        const engine::Vec3 p = floor().FindRandomPosOnFloor();
        ASSERT_LE(std::fabs(p.x), floor().Boundary);
        ASSERT_LE(std::fabs(p.z), floor().Boundary);
        ASSERT_FLOAT_EQ(p.y, floor().GroundHeight());
    }
}

// The shake is measured as an offset from the rest pose taken before it starts. Two frames in a
// row must lie on opposite sides of that pose, and leaving the shake must bring the cell back to
// it.
TEST_F(FloorTopicTest, AShakingCellJumpsAcrossItsRestPoseAndABrokenCellSoundsOnce) {
    ASSERT_NO_FATAL_FAILURE(Open());
    GameCell& shaking = cell(4);
    const engine::Vec3 rest = shaking.transform()->position();
    shaking.SwitchState(GameCell::STATE::SHAKING);
    // Zero keeps the first frame out of the comparison, as there is no earlier side to compare
    // with.
    float lastOffset = 0;
    const float limit = shaking.Size() * GameCell::SHAKE_BOUNDARY_FACTOR;
    for (int frame = 0; frame < 120; ++frame) {
        h->step();
        const engine::Vec3 offset = shaking.transform()->position() - rest;
        const float along = offset.x + offset.y + offset.z;  // along its right or up axis only
        ASSERT_LE(engine::magnitude(offset), limit + 1e-4f) << "frame " << frame;
        // An offset near zero has no clear side, so such frames are skipped. Otherwise a negative
        // product means that the sign has changed.
        if (std::fabs(along) > 1e-3f && std::fabs(lastOffset) > 1e-3f) {
            EXPECT_LT(along * lastOffset, 0) << "frame " << frame << ": the same side twice";
        }
        lastOffset = along;
    }
    shaking.SwitchState(GameCell::STATE::IDLE);
    h->step();
    // Compared exactly: a leftover offset would let a cell drift a little with each shake.
    EXPECT_EQ(shaking.transform()->position(), rest);

    auto* sound = Game1::SoundManager::Instance.get();
    auto& explosion = *std::find_if(sound->ListSoundData.begin(), sound->ListSoundData.end(),
                                    [](const auto& d) { return d.Name == "EXPLOSION"; });
    // Voices still sounding from before would be counted as part of this break.
    for (auto& voice : explosion.ListAudioSource) voice->stop();
    shaking.SwitchState(GameCell::STATE::BROKEN);
    // Several frames pass, so a cell that started its sound again in each frame of the broken
    // state would occupy more than one voice.
    h->step(10);
    int playing = 0;
    for (auto& voice : explosion.ListAudioSource) playing += voice->isPlaying();
    EXPECT_EQ(playing, 1) << "one explosion for one break";
    EXPECT_FALSE(shaking.GOCube->activeSelf());
    EXPECT_TRUE(shaking.GOBrokenParticleSystem->activeSelf());
    // The reset acts at once: the cube and the flag are checked without a frame in between.
    shaking.ResetData();
    EXPECT_TRUE(shaking.GOCube->activeSelf());
    EXPECT_FALSE(shaking.HasBroken);
}

// The pictures of the round, counted: the topic's cells, the blank ones, and each other topic's cells.
struct Dealt {
    int topic = 0, blank = 0;
    std::map<int, int> others;  // by index into the topic list
};

// Plays a changed design of level 4 up to the dealing and counts what lies on the floor, so each
// test states a design and the pictures it should give. OpenWith must succeed before Count or
// dealing is used.
class FloorTopicDealing : public FloorTopicTest {
  protected:
    // Three wins make level 4 the one played, so the tweak changes that design. The tweak runs
    // before the scene comes alive, and the tap then lets the round go on to RANDOMIZE. A fatal
    // failure ends only this function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE.
    void OpenWith(int size, int match, int none, int others, int topics = 8) {
        ASSERT_NO_FATAL_FAILURE(Open(3, [=](engine::Scene& scene) {
            auto& design = test::DesignOf(scene, 4);
            design.FloorSize = size;
            design.MatchCellMaxQuantity = match;
            design.NoTopicCellQuantity = none;
            design.UnmatchTopicQuantity = others;
            // Cutting the list from the end keeps each remaining topic at index ID - 1.
            test::FlowOf(scene).ConfigTopics->ListData.resize(static_cast<size_t>(topics));
        }));
        Start();
        ASSERT_TRUE(StepTo(Flow::RANDOMIZE));
    }
    // Sorts the cells by the texture they show. A picture that belongs to no topic is counted
    // nowhere, so the counts would then fall short of the number of cells.
    Dealt Count() const {
        Dealt dealt;
        const auto& topics = flow().ConfigTopics->ListData;
        for (const auto& entry : floor().ListFloorGameCells) {
            const engine::Texture* picture = PictureOf(*entry.GameCell);
            if (!picture) {
                ++dealt.blank;
            } else if (picture == flow().SelectedTopicData->Sprite->texture.get()) {
                ++dealt.topic;
            } else {
                for (size_t t = 0; t < topics.size(); ++t)
                    if (topics[t]->Sprite->texture.get() == picture) ++dealt.others[static_cast<int>(t)];
            }
        }
        return dealt;
    }
    Game1::GameFlowStateRandomize& dealing() const {
        return *static_cast<Game1::GameFlowStateRandomize*>(flow().StateObject(Flow::RANDOMIZE));
    }
};

// With 25 cells and 4 blank, one topic cell leaves 20, so each of the two other topics gets 10.
// Two topic cells leave 19: each gets 9, and the odd cell goes to the next topic in the dealing's
// list.
TEST_F(FloorTopicDealing, TheFirstTwoOtherTopicsFillTheirCapAndTheLastCellTakesTheNext) {
    for (const uint64_t seed : {1ull, 2ull, 3ull, 4ull, 5ull, 6ull}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        h.reset();
        engine::Random::setSeed(seed);
        ASSERT_NO_FATAL_FAILURE(OpenWith(5, 2, 4, 2));
        const Dealt dealt = Count();
        const int m = static_cast<int>(flow().ListSelectedCellIndexes.size());
        // The number of topic cells is drawn up to the maximum of 2, so the expected counts below
        // are worked out from the number found.
        ASSERT_TRUE(m == 1 || m == 2);
        EXPECT_EQ(dealt.topic, m);
        EXPECT_EQ(dealt.blank, 4);
        const int cap = (25 - m - 4) / 2;
        const auto& others = dealing().unmatchTopicIndexes;
        ASSERT_GE(others.size(), 2u);
        // The list is read in a circle: with two entries the index wraps to the first topic, with
        // more it is the third.
        const int next = others[2 % others.size()];
        std::map<int, int> expected{{others[0], cap}};
        // Added rather than assigned, so that a topic named twice collects both shares; the
        // leftover cell may likewise fall to a topic already counted.
        expected[others[1]] += cap;
        if (m == 2) expected[next] += 1;
        EXPECT_EQ(dealt.others, expected);
        EXPECT_EQ(dealt.others.count(flow().SelectedTopicData->ID - 1), 0u)
            << "the topic is never another topic";
    }
}

// The floor has 9 cells. Without other topics, the 8 beside the topic cell stay blank although
// only 2 blanks were asked for. With a match quantity of 0 one topic cell is still dealt, 2 are
// blank and the other topics share the remaining 6.
TEST_F(FloorTopicDealing, DesignsWithoutOtherTopicsLeaveTheRestBlank) {
    const struct {
        const char* what;
        int match, none, others, topics;
        int blank;
    } cases[] = {{"no other topics asked for", 1, 2, 0, 8, 8},
                 {"a negative count of other topics", 1, 2, -1, 8, 8},
                 {"match quantity 0 still shows one topic cell", 0, 2, 2, 8, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        h.reset();
        ASSERT_NO_FATAL_FAILURE(OpenWith(3, c.match, c.none, c.others, c.topics));
        const Dealt dealt = Count();
        EXPECT_EQ(dealt.topic, 1);
        EXPECT_EQ(dealt.blank, c.blank);
    }
}

// Both ends of the range are included. Asking for 5 numbers from 0 to 1 repeats the shuffled pair,
// as in 1, 0, 1, 0, 1, so entries two apart are equal. A range whose end lies before its start
// clears what the vector held.
TEST(FloorTopicUtils, FindNRandomNumShufflesTheRangeRepeatsItAndLeavesAnEmptyRangeEmpty) {
    std::vector<int> result;
    Game1::Utils::FindNRandomNum(result, 3, 7, 5);
    std::vector<int> sorted = result;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{3, 4, 5, 6, 7}));
    Game1::Utils::FindNRandomNum(result, 0, 1, 5);
    ASSERT_EQ(result.size(), 5u);
    EXPECT_EQ(result[0], result[2]);
    EXPECT_EQ(result[1], result[3]);
    Game1::Utils::FindNRandomNum(result, 0, -1, 3);
    EXPECT_TRUE(result.empty());
    for (int n = 0; n < 100; ++n) ASSERT_LE(std::fabs(Game1::Utils::FindRandomByBoundary(0.5f)), 0.5f);
}

}  // namespace
