// Mesh renderers, materials and what the render system hands its backend.
#include <gtest/gtest.h>

#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "tests/support/harness.h"

namespace {

using namespace engine;

// Every test starts with one camera at z = -10 looking along +z, so an object at z = 2 has a depth
// of 12. That camera's sky is one of the draw calls counted in the tests. The harness is a member
// and so is already running when the constructor makes its first object.
class RendererTest : public ::testing::Test {
  protected:
    RendererTest() {
        auto* eye = GameObject::create("Main Camera");
        eye->setTag("MainCamera");
        eye->transform()->setPosition({0, 0, -10});
        camera = eye->addComponent<Camera>();
        renderer().setCountingHeadless(true);  // these tests look at what is gathered
    }

    // The object belongs to the engine and the pointer is only for reaching it; after destroy it
    // must not be used.
    MeshRenderer* shape(const std::shared_ptr<Material>& material, Vec3 at = {0, 0, 0}) {
        auto* g = GameObject::create("Shape");
        g->transform()->setPosition(at);
        return g->addComponent<MeshRenderer>(PrimitiveType::Box, material);
    }

    RenderSystem& renderer() { return h.engine().ensureSystem<RenderSystem>(); }
    // Casting to a reference throws when another backend is in use, so a test stops there instead
    // of reading counters that do not exist.
    NullRenderBackend& nullBackend() { return dynamic_cast<NullRenderBackend&>(renderer().backend()); }

    test::Harness h;
    Camera* camera = nullptr;
};

TEST_F(RendererTest, MaterialIsCopiedOnFirstUseAndTheSharedOneStaysAsItWas) {
    auto shared = Material::make(Color::red(), "Team");
    MeshRenderer* a = shape(shared);
    MeshRenderer* b = shape(shared);

    // The first material() call gives this renderer a copy of its own and so changes what it draws
    // with. sharedMaterial() makes no copy, which is why the check on b uses it.
    const std::shared_ptr<Material> own = a->material();
    own->color = Color::blue();
    EXPECT_NE(own, shared);
    EXPECT_EQ(shared->color, Color::red()) << "the shared material is untouched";
    EXPECT_EQ(b->sharedMaterial(), shared);
    EXPECT_EQ(a->sharedMaterial(), own) << "the renderer now draws with its copy";
    EXPECT_EQ(a->material(), own) << "later calls return the same copy";

    // Sharing again drops the copy; setMaterial adopts a material without copying it.
    a->setSharedMaterial(shared);
    EXPECT_EQ(a->sharedMaterial(), shared);
    auto adopted = Material::make(Color::green());
    // After this the renderer holds the caller's own object: a later write through material()
    // reaches everyone who holds adopted.
    a->setMaterial(adopted);
    EXPECT_EQ(a->material(), adopted);

    // No material at all: material() copies the default one, which stays as it was.
    auto* bare = GameObject::create("Bare")->addComponent<MeshRenderer>(PrimitiveType::Sphere);
    bare->material()->color = Color::yellow();
    EXPECT_NE(MeshRenderer::defaultMaterial()->color, Color::yellow());
}

TEST_F(RendererTest, DrawsAreGroupedByMaterialAndSeeThroughOnesComeLastFarToNear) {
    auto red = Material::make(Color::red()), blue = Material::make(Color::blue());
    auto glass = Material::make({1, 1, 1, 0.5f});
    glass->transparent = true;
    // Red and blue are added in turn, so the runs of one material found below come from sorting,
    // not from the order of creation.
    for (int i = 0; i < 3; ++i) {
        shape(red, {float(i), 0, 0});
        shape(blue, {float(i), 1, 0});
    }
    // The near one is made first, with a depth of 12 against 16, so the frame has to swap them.
    shape(glass, {0, 0, 2});
    shape(glass, {0, 0, 6});
    h.step();

    const RenderStats& stats = renderer().stats();
    EXPECT_EQ(stats.instances, 8);
    // Draws and batches count different things: red and blue boxes are two batches by material but
    // one draw, as mesh and look agree; the sky is a draw but no batch.
    EXPECT_EQ(stats.drawCalls, 3) << "the six solid boxes in one instanced draw, the glass in one, the sky";
    EXPECT_EQ(stats.batches, 3) << "red, blue, then glass";
    EXPECT_EQ(stats.materials, 3);
    EXPECT_EQ(stats.triangles, 8 * 12);
    EXPECT_EQ(stats.meshesGathered, 8);
    EXPECT_EQ(nullBackend().framesDrawn, 1);
    EXPECT_EQ(nullBackend().drawCalls, 3);
    EXPECT_EQ(nullBackend().materialsBound, 3);

    const CameraPass& pass = renderer().lastFrame().passes.at(0);
    ASSERT_EQ(pass.opaque.size(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(pass.opaque[i].material, i < 3 ? red : blue) << i;
    ASSERT_EQ(pass.transparent.size(), 2u);
    EXPECT_GT(pass.transparent[0].viewDepth, pass.transparent[1].viewDepth);

    // A per-renderer copy is a material of its own.
    renderer().lastFrame();
    auto* first = GameObject::create("Own")->addComponent<MeshRenderer>(PrimitiveType::Box, red);
    // material() gives this box a copy of red, which makes a fourth material and with it a fourth
    // batch.
    first->material()->color = Color::white();
    h.step();
    EXPECT_EQ(renderer().stats().materials, 4);
    EXPECT_EQ(renderer().stats().batches, 4);
}

TEST_F(RendererTest, AHeadlessFrameIsGatheredOnlyWhileCounted) {
    auto red = Material::make(Color::red());
    shape(red);
    renderer().setCountingHeadless(false);
    h.step(3);
    EXPECT_EQ(nullBackend().framesDrawn, 0) << "nothing is shown, nothing handed over";
    EXPECT_TRUE(renderer().lastFrame().passes.empty());
    EXPECT_EQ(renderer().stats().meshesGathered, 0);

    renderer().setCountingHeadless(true);
    // The three frames stepped before are not made up for: counting begins with this one.
    h.step();
    EXPECT_EQ(nullBackend().framesDrawn, 1);
    EXPECT_EQ(renderer().stats().meshesGathered, 1);
    EXPECT_EQ(renderer().stats().drawCalls, 2) << "the box and the sky, as a window would draw them";
}

// Figures whose every part has its own colour copy still draw each kind of part in one instanced draw,
// each part with its own colour; a texture or an unlit look starts a draw of its own.
TEST_F(RendererTest, PartsOfOneMeshAndLookAreOneDrawWhateverTheirColours) {
    auto textured = Material::make(Color::white());
    textured->texture = std::make_shared<Texture>(2, 2);
    for (int i = 0; i < 10; ++i) {
        auto* figure = GameObject::create("Figure");
        // The figures stand from x = -1.5 to 1.2, all in view; one culled would upset the counts
        // of 22.
        figure->transform()->setPosition({(float(i) - 5) * 0.3f, 0, 0});
        auto* body = GameObject::create("Body", figure->transform())
                         ->addComponent<MeshRenderer>(PrimitiveType::Capsule, Material::make(Color::white()));
        body->material()->color = {0.1f * float(i), 0, 0, 1};
        auto* head = GameObject::create("Head", figure->transform())
                         ->addComponent<MeshRenderer>(PrimitiveType::Sphere);
        head->material()->color = {0, 0.1f * float(i), 0, 1};
    }
    shape(textured);
    auto glow = Material::make(Color::yellow());
    glow->unlit = true;
    shape(glow);
    h.step();

    const RenderStats& stats = renderer().stats();
    EXPECT_EQ(stats.instances, 22);
    EXPECT_EQ(stats.materials, 22) << "each part keeps its own material";
    EXPECT_EQ(stats.drawCalls, 5) << "bodies, heads, the textured box, the unlit box, the sky";
    const CameraPass& pass = renderer().lastFrame().passes.at(0);
    ASSERT_EQ(pass.opaque.size(), 22u);
    // Capsules fill places 0 to 9 and spheres 10 to 19 though they were made in pairs; within a
    // mesh the order of creation is kept, so i means the same figure in both.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(pass.opaque[i].mesh, Mesh::primitive(PrimitiveType::Capsule)) << i;
        EXPECT_FLOAT_EQ(pass.opaque[i].color.r, 0.1f * float(i)) << "in the order they were made";
        EXPECT_FLOAT_EQ(pass.opaque[10 + i].color.g, 0.1f * float(i));
    }
}

// See-through items keep their far-to-near order: only neighbours of one mesh share a draw.
TEST_F(RendererTest, SeeThroughItemsShareADrawOnlyWithTheirNeighbours) {
    auto glass = Material::make({1, 1, 1, 0.5f});
    glass->transparent = true;
    // Made first but drawn third: the depths are 18 and 16 for the far boxes, 14 for the ball and
    // 12 for the near box. Drawing all three boxes together would put the near one before the ball
    // behind it.
    auto* ball = GameObject::create("Ball")->addComponent<MeshRenderer>(PrimitiveType::Sphere, glass);
    ball->transform()->setPosition({0, 0, 4});
    for (float z : {8.0f, 6.0f, 2.0f}) shape(glass, {0, 0, z});
    h.step();
    const CameraPass& pass = renderer().lastFrame().passes.at(0);
    ASSERT_EQ(pass.transparent.size(), 4u);
    EXPECT_EQ(pass.transparent[2].mesh, Mesh::primitive(PrimitiveType::Sphere)) << "between the boxes";
    EXPECT_EQ(renderer().stats().drawCalls, 4) << "two far boxes, the ball, the near box; the sky";
}

TEST_F(RendererTest, OnlyActiveEnabledVisibleRenderersDraw) {
    auto red = Material::make(Color::red());
    MeshRenderer* visible = shape(red);
    MeshRenderer* disabled = shape(red);
    MeshRenderer* inactive = shape(red);
    MeshRenderer* behind = shape(red, {0, 0, -20});
    disabled->setEnabled(false);
    inactive->gameObject()->setActive(false);
    h.step();
    EXPECT_EQ(renderer().stats().instances, 1);
    // Disabled and inactive renderers are left out before gathering, so they count neither as
    // gathered nor as culled: 2 gathered less 1 culled is the 1 drawn.
    EXPECT_EQ(renderer().stats().meshesGathered, 2);
    EXPECT_EQ(renderer().stats().meshesCulled, 1) << "the one behind the camera";
    EXPECT_EQ(renderer().lastFrame().passes.at(0).opaque.at(0).model,
              visible->transform()->localToWorldMatrix());

    disabled->setEnabled(true);
    // The 2 instances below are the box enabled again and the one moved; the destroyed object and
    // the inactive one add nothing.
    engine::destroy(visible->gameObject());
    behind->transform()->setPosition({0, 0, 3});
    h.step();
    EXPECT_EQ(renderer().stats().instances, 2);
    EXPECT_EQ(renderer().stats().meshesCulled, 0) << "moved in front: its cached box moved with it";
}

// Scenery marked static is merged into one world-space mesh per look, whatever its shapes and colours.
TEST_F(RendererTest, StaticSceneryOfOneLookIsOneMergedDraw) {
    const Color grey{0.5f, 0.5f, 0.5f, 1};
    auto stone = Material::make(grey, "Stone");
    auto moss = Material::make(Color::green(), "Moss");
    auto glass = Material::make({1, 1, 1, 0.5f}, "Glass");
    glass->transparent = true;
    std::vector<MeshRenderer*> posts;
    // The posts stand at x = -1.5, -0.5, 0.5 and 1.5, each 1 wide, so the row spans -2 to 2. Post
    // 2, made 2 wide below, covers -0.5 to 1.5 and stays inside that.
    for (int i = 0; i < 4; ++i) posts.push_back(shape(i == 3 ? moss : stone, {float(i) - 1.5f, 0, 5}));
    posts[1]->setPrimitive(PrimitiveType::Cylinder);
    posts[2]->transform()->setLocalScale({2, 0.5f, 1});
    MeshRenderer* pane = shape(glass, {0, 1, 4});
    for (MeshRenderer* r : posts) r->setStatic(true);
    pane->setStatic(true);  // see-through: drawn on its own, far to near
    h.step();

    const CameraPass& pass = renderer().lastFrame().passes.at(0);
    // Stone and moss differ only in colour, and colour goes into the vertices, so two materials
    // and two shapes still make one item.
    ASSERT_EQ(pass.opaque.size(), 1u);
    const DrawItem& merged = pass.opaque[0];
    EXPECT_EQ(merged.color, Color::white()) << "each post's colour is in its vertices";
    // The vertices follow the order of the posts: the first is stone, the last moss.
    EXPECT_EQ(merged.mesh->colors.front(), grey);
    EXPECT_EQ(merged.mesh->colors.back(), Color::green());
    EXPECT_EQ(merged.model, Mat4(1.0f)) << "the mesh is already in world space";
    const Mesh& box = *Mesh::primitive(PrimitiveType::Box);
    EXPECT_EQ(merged.mesh->triangleCount(),
              3 * box.triangleCount() + Mesh::primitive(PrimitiveType::Cylinder)->triangleCount());
    EXPECT_TRUE(merged.mesh->valid());
    const Bounds b = merged.mesh->bounds();
    EXPECT_NEAR(b.min().x, -2.0f, 1e-4f) << "the first post's left side";
    EXPECT_NEAR(b.max().x, 2.0f, 1e-4f) << "the last post's right side";
    EXPECT_NEAR(b.max().y, 1.0f, 1e-4f) << "the cylinder's top";
    EXPECT_EQ(pass.transparent.size(), 1u);
    EXPECT_EQ(renderer().stats().drawCalls, 3) << "the merged posts, the pane, the sky";
    // Kept as a number because merged and pass refer into a frame that the next step replaces.
    const size_t mergedTriangles = merged.mesh->triangleCount();

    // A post that moves after all leaves the merge and is drawn where it now stands.
    posts[3]->transform()->setPosition({0, 3, 5});
    h.step();
    const CameraPass& after = renderer().lastFrame().passes.at(0);
    ASSERT_EQ(after.opaque.size(), 2u);
    EXPECT_EQ(after.opaque[0].model, posts[3]->transform()->localToWorldMatrix());
    EXPECT_EQ(after.opaque[1].mesh->triangleCount(), mergedTriangles - box.triangleCount());

    // One whose material changes colour (its vertices no longer tell it) is drawn on its own too.
    stone->color = Color::red();
    h.step();
    const CameraPass& recoloured = renderer().lastFrame().passes.at(0);
    EXPECT_EQ(recoloured.opaque.size(), 4u) << "nothing merged is left";
    EXPECT_EQ(renderer().stats().drawCalls, 4)
        << "the three box posts in one draw, the cylinder, the pane, the sky";
}

// Static boxes among boxes that are not static would be a draw more merged: they join the boxes' draw.
TEST_F(RendererTest, StaticSceneryWhoseMeshesAreDrawnAnywayIsNotMerged) {
    auto stone = Material::make({0.5f, 0.5f, 0.5f, 1}, "Stone");
    // Not static, so a draw of boxes is needed in any case and the static wall can join it at no
    // cost.
    shape(Material::make(Color::red(), "Crate"), {0, 0, 3});
    MeshRenderer* wall = shape(stone, {1, 0, 3});
    MeshRenderer* column = shape(stone, {-1, 0, 3});
    wall->setStatic(true);
    h.step();
    EXPECT_EQ(renderer().lastFrame().passes.at(0).opaque.size(), 3u) << "three boxes, nothing merged";
    EXPECT_EQ(renderer().stats().drawCalls, 2) << "the boxes, the sky";

    // No other item uses the cylinder mesh, so merging the column adds no draw, and it is merged
    // even alone.
    column->setPrimitive(PrimitiveType::Cylinder);
    column->setStatic(true);
    h.step();
    EXPECT_EQ(renderer().lastFrame().passes.at(0).opaque.size(), 3u)
        << "the crate, the wall, the merged column";
    EXPECT_EQ(renderer().stats().drawCalls, 3) << "the crate and the wall, the column, the sky";
    // Unmerged, its model would carry the move to x = -1, z = 3; the identity shows that the move
    // is in the vertices.
    EXPECT_EQ(renderer().lastFrame().passes.at(0).opaque.back().model, Mat4(1.0f)) << "the column, merged";
}

TEST_F(RendererTest, CamerasDrawInDepthOrderFromTheLastOneThatClears) {
    shape(Material::make(Color::red()));
    // The red of the clear colour carries the camera's depth, 2 / 10 = 0.2, so a pass can be
    // traced to its camera.
    auto addCamera = [](float depth, bool clears) {
        auto* c = GameObject::create("Camera")->addComponent<Camera>();
        c->depth = depth;
        c->clearsColor = clears;
        c->clearColor = {depth / 10, 0, 0, 1};
        return c;
    };
    addCamera(-1, true);
    addCamera(2, true);
    addCamera(3, false);  // an overlay camera
    h.step();
    // Four cameras exist with the fixture's own, but the depth-2 one clears over what was drawn
    // before it. The depth-3 one does not clear, so both of these passes are needed.
    const auto& passes = renderer().lastFrame().passes;
    ASSERT_EQ(passes.size(), 2u) << "the cameras below the depth-2 one are painted over";
    EXPECT_EQ(passes[0].clearColor.r, 0.2f);
    EXPECT_FALSE(passes[1].clearsColor);
    EXPECT_EQ(renderer().stats().cameras, 2);
    (void)camera;
}

}  // namespace
