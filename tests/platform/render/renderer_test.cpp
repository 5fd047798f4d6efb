// Mesh renderers, materials and what the render system hands its backend.
#include <gtest/gtest.h>

#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "tests/support/harness.h"

namespace {

using namespace engine;

// The harness member is built before the constructor body runs, so an engine exists when the
// camera object is created. The camera sits at z = -10 and sees towards positive z, so a shape at
// the origin is 10 units in front of it.
class RendererTest : public ::testing::Test {
  protected:
    RendererTest() {
        auto* eye = GameObject::create("Main Camera");
        eye->setTag("MainCamera");
        eye->transform()->setPosition({0, 0, -10});
        camera = eye->addComponent<Camera>();
    }

    // Passes the caller's material pointer on, so two calls with one material give two renderers
    // that share it. The returned pointer is never deleted by the tests.
    MeshRenderer* shape(const std::shared_ptr<Material>& material, Vec3 at = {0, 0, 0}) {
        auto* g = GameObject::create("Shape");
        g->transform()->setPosition(at);
        return g->addComponent<MeshRenderer>(PrimitiveType::Box, material);
    }

    RenderSystem& renderer() { return h.engine().ensureSystem<RenderSystem>(); }
    // The cast is to a reference, so a backend of another type throws std::bad_cast and fails the
    // test instead of giving wrong counters.
    NullRenderBackend& nullBackend() { return dynamic_cast<NullRenderBackend&>(renderer().backend()); }

    test::Harness h;
    Camera* camera = nullptr;
};

TEST_F(RendererTest, MaterialIsCopiedOnFirstUseAndTheSharedOneStaysAsItWas) {
    auto shared = Material::make(Color::red(), "Team");
    MeshRenderer* a = shape(shared);
    MeshRenderer* b = shape(shared);

    // The first material() call swaps a copy into this renderer alone. That is why b still holds
    // the shared pointer below, and why the blue written through own does not reach it.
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
    a->setMaterial(adopted);
    EXPECT_EQ(a->material(), adopted);

    // No material at all: material() copies the default one, which stays as it was.
    auto* bare = GameObject::create("Bare")->addComponent<MeshRenderer>(PrimitiveType::Sphere);
    // Writing through material() is the point here: if it handed out the default material itself,
    // each renderer without a material would turn yellow.
    bare->material()->color = Color::yellow();
    EXPECT_NE(MeshRenderer::defaultMaterial()->color, Color::yellow());
}

TEST_F(RendererTest, DrawsAreGroupedByMaterialAndSeeThroughOnesComeLastFarToNear) {
    auto red = Material::make(Color::red()), blue = Material::make(Color::blue());
    auto glass = Material::make({1, 1, 1, 0.5f});
    glass->transparent = true;
    // Red and blue are created in turn, so drawing in creation order would need six batches for
    // them. Only grouping by material brings that down to two.
    for (int i = 0; i < 3; ++i) {
        shape(red, {float(i), 0, 0});
        shape(blue, {float(i), 1, 0});
    }
    // With the camera at z = -10 these two are 12 and 16 units away. The nearer one is created
    // first, so far-to-near order has to reverse the creation order.
    shape(glass, {0, 0, 2});
    shape(glass, {0, 0, 6});
    h.step();

    const RenderStats& stats = renderer().stats();
    EXPECT_EQ(stats.drawCalls, 8);
    EXPECT_EQ(stats.batches, 3) << "red, blue, then glass";
    EXPECT_EQ(stats.materials, 3);
    // A box has six faces of two triangles, so eight boxes make 96.
    EXPECT_EQ(stats.triangles, 8 * 12);
    EXPECT_EQ(nullBackend().framesDrawn, 1);
    EXPECT_EQ(nullBackend().drawCalls, 8);
    EXPECT_EQ(nullBackend().materialsBound, 3);

    const CameraPass& pass = renderer().lastFrame().passes.at(0);
    ASSERT_EQ(pass.opaque.size(), 6u);
    // The first three opaque draws must be red and the next three blue, so the groups keep the
    // order in which their materials first appeared.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(pass.opaque[i].material, i < 3 ? red : blue) << i;
    ASSERT_EQ(pass.transparent.size(), 2u);
    EXPECT_GT(pass.transparent[0].viewDepth, pass.transparent[1].viewDepth);

    // A per-renderer copy is a material of its own.
    renderer().lastFrame();
    auto* first = GameObject::create("Own")->addComponent<MeshRenderer>(PrimitiveType::Box, red);
    // Calling material() gives this renderer a copy of red, so the frame now holds red, blue, the
    // copy and glass.
    first->material()->color = Color::white();
    h.step();
    // Four, not seven: the stats describe the last frame only and are not added to the three
    // materials of the frame before.
    EXPECT_EQ(renderer().stats().materials, 4);
    EXPECT_EQ(renderer().stats().batches, 4);
}

TEST_F(RendererTest, OnlyActiveEnabledVisibleRenderersDraw) {
    auto red = Material::make(Color::red());
    MeshRenderer* visible = shape(red);
    MeshRenderer* disabled = shape(red);
    MeshRenderer* inactive = shape(red);
    // Ten units behind the camera, so it is left out by position alone while its object and
    // component stay active.
    MeshRenderer* behind = shape(red, {0, 0, -20});
    disabled->setEnabled(false);
    inactive->gameObject()->setActive(false);
    h.step();
    EXPECT_EQ(renderer().stats().drawCalls, 1);
    EXPECT_EQ(renderer().lastFrame().passes.at(0).opaque.at(0).model,
              visible->transform()->localToWorldMatrix());

    disabled->setEnabled(true);
    // The renderer goes with its object, so visible must not be used after this line.
    engine::destroy(visible->gameObject());
    behind->transform()->setPosition({0, 0, 3});
    h.step();
    // The re-enabled shape and the one moved in front of the camera draw; the destroyed and the
    // inactive one do not.
    EXPECT_EQ(renderer().stats().drawCalls, 2);
}

TEST_F(RendererTest, CamerasDrawInDepthOrderFromTheLastOneThatClears) {
    shape(Material::make(Color::red()));
    auto addCamera = [](float depth, bool clears) {
        auto* c = GameObject::create("Camera")->addComponent<Camera>();
        c->depth = depth;
        c->clearsColor = clears;
        // The depth is written into the red channel so that a pass can be traced to its camera:
        // depth 2 gives 0.2.
        c->clearColor = {depth / 10, 0, 0, 1};
        return c;
    };
    addCamera(-1, true);
    addCamera(2, true);
    addCamera(3, false);  // an overlay camera
    h.step();
    // Holds a reference into the last frame, so it is read before any further step.
    const auto& passes = renderer().lastFrame().passes;
    // The depth-2 camera clears the picture, which would wipe out what lower cameras drew. The
    // depth-3 one does not clear, so it is kept on top and two passes remain.
    ASSERT_EQ(passes.size(), 2u) << "the cameras below the depth-2 one are painted over";
    EXPECT_EQ(passes[0].clearColor.r, 0.2f);
    EXPECT_FALSE(passes[1].clearsColor);
    EXPECT_EQ(renderer().stats().cameras, 2);
    (void)camera;
}

}  // namespace
