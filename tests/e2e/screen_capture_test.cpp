// Screen capture with a real GL context on a private X display: the file holds the frame as drawn, and a
// super-sized capture is the same picture at five times the size.
#include <gtest/gtest.h>

#include "platform/core/transform.h"
#include "platform/device/screenshot.h"
#include "platform/render/camera.h"
#include "platform/render/gl_backend.h"
#include "platform/render/gl_window.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "tests/support/harness.h"
#include "tests/support/png_reader.h"
#include "tests/support/virtual_display.h"

namespace {

using namespace engine;

TEST(ScreenCapture, SuperSizeDrawsTheSameFrameLarger) {
    std::string why;
    auto display = test::VirtualDisplay::start(why);
    if (!display && !std::getenv("DISPLAY")) GTEST_SKIP() << "no display to open a window on: " << why;
    auto window = GlWindow::open({"capture test", 120, 200, false, false}, why);
    ASSERT_NE(window, nullptr) << why;

    test::Harness h;
    h.engine().setHeadless(false, 1.0 / 60.0);
    auto backend = makeGlBackend(why);
    ASSERT_NE(backend, nullptr) << why;
    auto& renderer = h.engine().ensureSystem<RenderSystem>();
    renderer.setBackend(std::move(backend));
    h.engine().setScreenSize(window->drawableWidth(), window->drawableHeight());

    auto* eye = GameObject::create("Main Camera");
    eye->setTag("MainCamera");
    eye->transform()->setPosition({0, 0, -5});
    auto* camera = eye->addComponent<Camera>();
    camera->clearColor = {0, 0, 1, 1};
    camera->skyGradient = false;  // the corner is checked for the exact clear colour
    auto plain = Material::make(Color::red());
    plain->unlit = true;
    auto* quad = GameObject::create("Quad");
    quad->addComponent<MeshRenderer>(PrimitiveType::Quad, plain);
    renderer.uiDrawList().add(UiQuad::rect({0, 0}, {20, 20}, Color::green()));  // bottom-left corner
    h.step();

    test::TempDir dir;
    const auto one = (dir.path() / "one.png").string(), five = (dir.path() / "five.png").string();
    ASSERT_TRUE(captureScreenshot(one));
    ASSERT_TRUE(captureScreenshot(five, 5));
    test::Picture small, large;
    ASSERT_TRUE(test::readPng(one, small, why)) << why;
    ASSERT_TRUE(test::readPng(five, large, why)) << why;
    ASSERT_EQ(small.width, h.engine().screenWidth());
    ASSERT_EQ(large.width, small.width * 5);
    ASSERT_EQ(large.height, small.height * 5);

    const auto centre = small.atScreen(small.width / 2, small.height / 2);
    EXPECT_EQ(centre.r, 255);
    EXPECT_EQ(centre.b, 0);
    const auto corner = small.atScreen(small.width - 2, small.height - 2);
    EXPECT_EQ(corner.b, 255);
    EXPECT_EQ(small.atScreen(5, 5).g, 255) << "the interface is drawn, origin bottom-left";
    // Away from edges the large picture agrees with the small one.
    for (auto [x, y] : {std::pair{5, 5}, std::pair{small.width / 2, small.height / 2},
                        std::pair{small.width - 3, small.height - 3}}) {
        const auto a = small.atScreen(x, y), b = large.atScreen(x * 5 + 2, y * 5 + 2);
        EXPECT_EQ(a.r, b.r);
        EXPECT_EQ(a.g, b.g);
        EXPECT_EQ(a.b, b.b);
    }
    renderer.setBackend(nullptr);  // GL objects go while the context is alive
}

}  // namespace
