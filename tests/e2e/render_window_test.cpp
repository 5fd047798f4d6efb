// The real executable in a window on a private X display: the render check scene, captured to PNG, shows
// the background, each shape in its colour where the camera puts it, the textured quad the right way up,
// the Chinese title (not a blank box) and the button on top.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "app/dev_scenes.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/harness.h"
#include "tests/support/png_reader.h"
#include "tests/support/virtual_display.h"

namespace {

using engine::Color;
using engine::Vec3;

constexpr int kWidth = 540, kHeight = 960;

// The colour at a pixel is the material colour times some brightness (light and shade).
::testing::AssertionResult shadeOf(const test::Picture::Pixel& p, Color base, const std::string& what) {
    const Vec3 seen(p.r, p.g, p.b), want = Vec3(base.r, base.g, base.b) * 255.0f;
    const float k = glm::dot(seen, want) / glm::dot(want, want);
    const Vec3 off = glm::abs(seen - want * k);
    if (k > 0.3f && k < 1.3f && off.x < 30 && off.y < 30 && off.z < 30) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << what << ": pixel (" << p.r << ", " << p.g << ", " << p.b << ") is not a shade of (" << want.x
           << ", " << want.y << ", " << want.z << ")";
}

::testing::AssertionResult exactly(const test::Picture::Pixel& p, Color c, const std::string& what,
                                   int tolerance = 3) {
    const int want[3] = {int(std::lround(c.r * 255)), int(std::lround(c.g * 255)),
                         int(std::lround(c.b * 255))};
    const int seen[3] = {p.r, p.g, p.b};
    for (int i = 0; i < 3; ++i)
        if (std::abs(seen[i] - want[i]) > tolerance)
            return ::testing::AssertionFailure()
                   << what << ": pixel (" << p.r << ", " << p.g << ", " << p.b << ") instead of (" << want[0]
                   << ", " << want[1] << ", " << want[2] << ")";
    return ::testing::AssertionSuccess();
}

TEST(RenderWindow, RenderCheckSceneLooksAsBuilt) {
    std::string why;
    auto display = test::VirtualDisplay::start(why);
    if (!display && !std::getenv("DISPLAY")) GTEST_SKIP() << "no display to open a window on: " << why;

    test::TempDir dir;
    const auto shot = dir.path() / "render-check.png";
    const auto run = test::runGameExe({"--scene", app::kRenderCheckScene, "--screenshot",
                                       "10:" + shot.string(), "--frames", "12", "--window",
                                       std::to_string(kWidth) + "x" + std::to_string(kHeight), "--fixed-dt",
                                       "0.0166667", "--data-dir", (dir.path() / "data").string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_TRUE(std::filesystem::exists(shot)) << "no screenshot; log:\n" << run.err;
    test::Picture picture;
    ASSERT_TRUE(test::readPng(shot.string(), picture, why)) << why;
    ASSERT_EQ(picture.width, kWidth);
    ASSERT_EQ(picture.height, kHeight);

    // The same scene, built headless, says where everything should be.
    test::Harness h;
    app::registerDevScenes(h.engine().scenes().registry());
    ASSERT_TRUE(h.engine().scenes().loadScene(app::kRenderCheckScene, engine::LoadMode::Single));
    h.engine().setScreenSize(kWidth, kHeight);
    h.step();  // lays the interface out for this screen
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    auto pixelAt = [&](Vec3 world) {
        const Vec3 s = camera->worldToScreenPoint(world);
        return picture.atScreen(static_cast<int>(s.x), static_cast<int>(s.y));
    };

    for (auto [x, y] : {std::pair{4, 4}, std::pair{kWidth - 5, 4}, std::pair{4, kHeight - 5},
                        std::pair{kWidth - 5, kHeight - 5}})
        EXPECT_TRUE(exactly(picture.atScreen(x, y), camera->clearColor, "corner"));

    int shapes = 0;
    for (const char* name : {"Red Box", "Green Sphere", "Blue Capsule", "Yellow Cylinder"}) {
        auto* object = h.findObject(name);
        ASSERT_NE(object, nullptr) << name;
        const auto* renderer = object->getComponent<engine::MeshRenderer>();
        EXPECT_TRUE(
            shadeOf(pixelAt(object->transform()->position()), renderer->sharedMaterial()->color, name));
        ++shapes;
    }
    EXPECT_EQ(shapes, 4);

    // Each quarter of the quad shows the matching quarter of its texture (unlit: exact colours).
    auto* quad = h.findObject("Checker Quad");
    ASSERT_NE(quad, nullptr);
    const auto& texture = quad->getComponent<engine::MeshRenderer>()->sharedMaterial()->texture;
    ASSERT_NE(texture, nullptr);
    const float half = quad->transform()->lossyScale().x * 0.5f;
    const Vec3 centre = quad->transform()->position();
    const int w = texture->width(), ht = texture->height();
    EXPECT_TRUE(exactly(pixelAt(centre + Vec3(-half / 2, half / 2, 0)), texture->pixel(w / 4, ht / 4),
                        "quad top-left"));
    EXPECT_TRUE(exactly(pixelAt(centre + Vec3(half / 2, half / 2, 0)), texture->pixel(3 * w / 4, ht / 4),
                        "quad top-right"));
    EXPECT_TRUE(exactly(pixelAt(centre + Vec3(-half / 2, -half / 2, 0)), texture->pixel(w / 4, 3 * ht / 4),
                        "quad bottom-left"));
    EXPECT_TRUE(exactly(pixelAt(centre + Vec3(half / 2, -half / 2, 0)), texture->pixel(3 * w / 4, 3 * ht / 4),
                        "quad bottom-right"));

    // The title: enough dark pixels inside its rectangle to be written characters.
    auto* title = h.findObject("Title");
    ASSERT_NE(title, nullptr);
    const auto corners = engine::RectTransform::of(*title)->worldCorners();
    int inked = 0, total = 0;
    for (int y = static_cast<int>(corners[0].y); y < static_cast<int>(corners[2].y); ++y) {
        for (int x = static_cast<int>(corners[0].x); x < static_cast<int>(corners[2].x); ++x, ++total) {
            const auto p = picture.atScreen(x, y);
            if (p.r + p.g + p.b < 300) ++inked;
        }
    }
    ASSERT_GT(total, 0);
    EXPECT_GT(inked, total / 50) << inked << " of " << total << " pixels of the title are ink";
    EXPECT_LT(inked, total / 2);

    // The button: its colour just inside its left edge, away from its caption.
    auto* button = h.findObject("Button");
    ASSERT_NE(button, nullptr);
    const auto edge = engine::RectTransform::of(*button)->worldCorners();
    const auto inside =
        picture.atScreen(static_cast<int>(edge[0].x) + 6, static_cast<int>((edge[0].y + edge[1].y) / 2));
    EXPECT_TRUE(exactly(inside, button->getComponent<engine::Image>()->color, "button"));
}

}  // namespace
