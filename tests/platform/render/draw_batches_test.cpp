// How rounded primitives are drawn as finely as their size on screen needs, counted as the GL backend
// draws them.
#include "platform/render/draw_batches.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace {

using namespace engine;

// Each test gets its own camera pass and the view taken from it. At distance 1 a unit covers 960 /
// (2 tan 30 degrees), about 831 pixels, and that falls in step with distance, which gives the
// sizes behind the tests below.
class DetailLevels : public ::testing::Test {
  protected:
    DetailLevels() {
        // A camera at the origin looking along +z, 60 degrees high, over a 960-pixel-high screen.
        pass.projection = glm::perspectiveLH(glm::radians(60.0f), 540.0f / 960.0f, 0.1f, 500.0f);
        // Taken only once the projection is set, since the view is worked out from the pass as it
        // stands here.
        view = DetailView::of(pass, 960);
    }

    // The scale is applied before the move, so it changes the item's size and leaves its distance
    // from the eye alone.
    DrawItem item(PrimitiveType type, float distance, float scale = 1) {
        DrawItem it;
        it.mesh = Mesh::primitive(type);
        it.material = solid;
        it.model = glm::scale(glm::translate(Mat4(1), Vec3(0, 0, distance)), Vec3(scale));
        return it;
    }

    CameraPass pass;
    DetailView view;
    std::shared_ptr<const Material> solid = Material::make(Color::white());
};

TEST_F(DetailLevels, NearOnesDrawInFullFarAndSmallOnesCoarserAndOtherMeshesAsTheyAre) {
    // A ball 1 unit across 2 units away is some 400 pixels across: full detail; a hand-sized one far off is
    // a pixel or two.
    EXPECT_EQ(detailLevel(item(PrimitiveType::Sphere, 2), view), 0);
    // 0.1 units at 60 come to 831 * 0.1 / 60, about 1.4 pixels, which calls for the coarsest
    // level.
    EXPECT_EQ(detailLevel(item(PrimitiveType::Sphere, 60, 0.1f), view), Mesh::kDetailLevels - 1);
    int previous = 0;
    for (float distance : {2.0f, 10.0f, 30.0f, 60.0f, 120.0f, 400.0f}) {
        const int level = detailLevel(item(PrimitiveType::Capsule, distance), view);
        EXPECT_GE(level, previous) << "never finer further away: " << distance;
        previous = level;
    }
    // Without this a detailLevel that answered 0 everywhere would pass the loop.
    EXPECT_GT(previous, 0);
    EXPECT_EQ(detailLevel(item(PrimitiveType::Box, 400), view), 0) << "boxes have no coarser version";
    EXPECT_EQ(detailLevel(item(PrimitiveType::Sphere, -5), view), 0) << "behind the eye";
    EXPECT_EQ(detailLevel(item(PrimitiveType::Sphere, 400), DetailView{}), 0) << "no view: full";
    // A long thin cylinder is judged by its round side, not its length.
    DrawItem pole = item(PrimitiveType::Cylinder, 40);
    // Now about 1 pixel wide but 80 units long, over 1600 pixels: judged by length it would be
    // drawn in full.
    pole.model = glm::scale(pole.model, Vec3(0.05f, 40.0f, 0.05f));
    EXPECT_EQ(detailLevel(pole, view), Mesh::kDetailLevels - 1);
}

TEST_F(DetailLevels, SolidBatchesDrawOncePerLevelSeeThroughOnesOnceInTheirOrder) {
    // Far and near take turns, about 4, 416, 4 and 277 pixels across, so a split by level has to
    // move items.
    const std::vector<DrawItem> items = {item(PrimitiveType::Sphere, 200), item(PrimitiveType::Sphere, 2),
                                         item(PrimitiveType::Sphere, 200), item(PrimitiveType::Sphere, 3)};
    std::vector<size_t> order;
    std::vector<BatchDraw> draws;
    splitBatch(items, 0, items.size(), view, false, order, draws);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].mesh, Mesh::primitive(PrimitiveType::Sphere)) << "the near ones in full";
    EXPECT_EQ(draws[0].count, 2u);
    EXPECT_EQ(draws[1].mesh, Mesh::primitive(PrimitiveType::Sphere, detailLevel(items[0], view)));
    // first counts into order, not into items: the far draw starts after the two near indices.
    EXPECT_EQ(draws[1].first, 2u);
    EXPECT_EQ(order, (std::vector<size_t>{1, 3, 0, 2})) << "each level keeps the items' order";

    order.clear();
    draws.clear();
    // Keeping the order leaves one draw for all four, and the two near balls need level 0, so the
    // far ones get it too.
    splitBatch(items, 0, items.size(), view, true, order, draws);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].mesh, Mesh::primitive(PrimitiveType::Sphere)) << "at the finest level any needs";
    EXPECT_EQ(order, (std::vector<size_t>{0, 1, 2, 3}));
}

TEST_F(DetailLevels, TheCountsFollowTheDrawsOfEachLevel) {
    RenderFrame frame;
    frame.width = 540;
    // The same height the view was made for, so the level asked of view below is the one the count
    // arrives at.
    frame.height = 960;
    pass.clearsColor = false;
    for (int i = 0; i < 10; ++i) pass.opaque.push_back(item(PrimitiveType::Capsule, i < 3 ? 2.0f : 300.0f));
    frame.passes.push_back(pass);
    const DrawCounts counts = countDraws(frame, UiDrawList{});
    EXPECT_EQ(counts.drawCalls, 2) << "the three near capsules and the seven far ones";
    EXPECT_EQ(counts.instances, 10);
    const int far = detailLevel(pass.opaque.back(), view);
    EXPECT_EQ(counts.triangles,
              static_cast<int>(3 * Mesh::primitive(PrimitiveType::Capsule)->triangleCount() +
                               7 * Mesh::primitive(PrimitiveType::Capsule, far)->triangleCount()));
}

}  // namespace
