/*
 * Checks how a UiDrawList turns quads and triangle lists into one vertex array plus a list of draw
 * commands. Each test adds shapes to a fresh list, then reads back its vertices and commands.
 * Shapes share a command while texture, sort key and clip allow it, and the clip in force when a
 * shape is added applies to it. One test goes a step further and passes the list to countDraws,
 * which can merge commands that the list itself keeps apart.
 */
#include "platform/render/ui_draw.h"

#include "platform/render/draw_batches.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

TEST(UiDrawList, QuadsBecomeTwoTrianglesWithTheirCornersTextureCorners) {
    UiDrawList list;
    // The second argument is a size, so the far corner is (10+100, 20+50) = (110, 70). The last
    // argument holds the low u and v, then the high u and v.
    list.add(UiQuad::rect({10, 20}, {100, 50}, Color::red(), nullptr, {0.25f, 0.5f, 0.75f, 1.0f}));
    ASSERT_EQ(list.vertices().size(), 6u);
    ASSERT_EQ(list.commands().size(), 1u);
    // Triangles BL, TL, TR and BL, TR, BR.
    const Vec2 expected[6][2] = {{{10, 20}, {0.25f, 0.5f}}, {{10, 70}, {0.25f, 1}},
                                 {{110, 70}, {0.75f, 1}},   {{10, 20}, {0.25f, 0.5f}},
                                 {{110, 70}, {0.75f, 1}},   {{110, 20}, {0.75f, 0.5f}}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(list.vertices()[i].position, expected[i][0]) << i;
        EXPECT_EQ(list.vertices()[i].uv, expected[i][1]) << i;
        EXPECT_EQ(list.vertices()[i].color, Color::red());
    }
}

TEST(UiDrawList, RunsShareADrawUntilTheTextureChangesAndSortKeysOrderThem) {
    UiDrawList list;
    auto icon = Texture::solid(Color::white());
    list.add(UiQuad::rect({0, 0}, {1, 1}, Color::white()));
    list.add(UiQuad::rect({1, 0}, {1, 1}, Color::white()));
    UiQuad top = UiQuad::rect({2, 0}, {1, 1}, Color::white(), icon);
    top.sortKey = 5;
    list.add(top);
    UiTriangles below;
    below.positions = {{0, 0}, {0, 1}, {1, 1}};
    // Added last but with the lowest key, so it must come out as the first command.
    below.sortKey = -1;
    list.add(below);

    const auto& commands = list.commands();
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].sortKey, -1);
    EXPECT_EQ(commands[1].vertexCount, 12u) << "two plain quads in one draw";
    EXPECT_EQ(commands[2].texture, icon);
    // Two triangles for each of the three quads, plus the single loose one.
    EXPECT_EQ(list.triangleCount(), 7u);

    list.clear();
    EXPECT_TRUE(list.empty());
}

// Plain colour never samples, so it joins the run it follows (or the textured one after it).
TEST(UiDrawList, PlainColourSharesTheDrawOfItsNeighbours) {
    UiDrawList list;
    auto label = Texture::solid(Color::white()), other = Texture::solid(Color::black());
    list.add(UiQuad::rect({0, 0}, {1, 1}, Color::red()));           // a backing
    list.add(UiQuad::rect({0, 0}, {1, 1}, Color::white(), label));  // its label
    list.add(UiQuad::rect({1, 0}, {1, 1}, Color::red()));           // the next backing
    list.add(UiQuad::rect({1, 0}, {1, 1}, Color::white(), other));  // another label
    const auto& commands = list.commands();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].texture, label);
    EXPECT_EQ(commands[0].vertexCount, 18u);
    EXPECT_EQ(commands[1].texture, other);
    // One draw holds both kinds of quad, so each vertex carries a flag saying whether to sample;
    // index q * 6 is the first vertex of quad q.
    const float textured[4] = {0, 1, 0, 1};
    for (size_t q = 0; q < 4; ++q) EXPECT_EQ(list.vertices()[q * 6].textured, textured[q]) << q;
}

// Small smooth clamped pictures share the atlas, so a screen of labels is one draw; a large or repeating
// picture, or another clip, starts a draw of its own.
TEST(UiDrawList, LabelsInTheAtlasShareADrawUntilALargePictureOrAClip) {
    UiDrawList list;
    // Every call makes a separate texture, so only the atlas can bring these quads into one draw.
    auto label = [] { return std::make_shared<Texture>(120, 30); };
    auto large = std::make_shared<Texture>(600, 600);
    auto tiled = std::make_shared<Texture>(8, 8);
    // At 8 by 8 it is small enough, so repeating is what keeps it out of the atlas.
    tiled->setWrap(TextureWrap::Repeat);
    for (int i = 0; i < 5; ++i) list.add(UiQuad::rect({0, float(i)}, {1, 1}, Color::white(), label()));
    list.add(UiQuad::rect({0, 0}, {1, 1}, Color::white(), large));
    list.add(UiQuad::rect({0, 0}, {1, 1}, Color::white(), label()));
    list.add(UiQuad::rect({0, 0}, {1, 1}, Color::white(), tiled));
    list.pushClip({{0, 0}, {10, 10}});
    list.add(UiQuad::rect({0, 0}, {1, 1}, Color::white(), label()));
    list.add(UiQuad::rect({0, 0}, {1, 1}, Color::red()));
    list.popClip();
    // Five labels, large, label, tiled and the clipped pair: the red quad joins the label before
    // it, and every other quad has its own command.
    ASSERT_EQ(list.commands().size(), 9u);
    EXPECT_EQ(countDraws(RenderFrame{}, list).uiDrawCalls, 5)
        << "the five labels, the large picture, a label, the tiled picture, the clipped label and backing";
}

TEST(UiDrawList, MalformedTrianglesAreSkippedAndClipsNest) {
    UiDrawList list;
    UiTriangles broken;
    broken.positions = {{0, 0}, {1, 1}};
    list.add(broken);
    UiTriangles wrongUvs;
    wrongUvs.positions = {{0, 0}, {1, 1}, {1, 0}};
    // One texture corner for three positions is refused, while none at all is accepted, as the
    // sort key test shows.
    wrongUvs.uvs = {{0, 0}};
    list.add(wrongUvs);
    EXPECT_TRUE(list.empty());

    list.popClip();  // unmatched: logged, ignored
    list.pushClip({{0, 0}, {100, 100}});
    list.pushClip({{50, 50}, {200, 200}});
    // This quad lies wholly outside the clip, yet still gets a command: adding does not cull.
    list.add(UiQuad::rect({0, 0}, {10, 10}, Color::white()));
    list.popClip();
    list.popClip();
    list.add(UiQuad::rect({0, 0}, {10, 10}, Color::white()));
    ASSERT_EQ(list.commands().size(), 2u);
    EXPECT_TRUE(list.commands()[0].clipped);
    // Nested clips intersect: the inner one supplies the minimum of 50, the outer one the maximum
    // of 100.
    EXPECT_EQ(list.commands()[0].clip.min, Vec2(50, 50));
    EXPECT_EQ(list.commands()[0].clip.max, Vec2(100, 100));
    EXPECT_FALSE(list.commands()[1].clipped);
}

}  // namespace
