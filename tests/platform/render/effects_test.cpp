// Textures, sprites, particle bursts and trails.
#include <gtest/gtest.h>

#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "tests/support/harness.h"

namespace {

using namespace engine;

TEST(Texture, VersionMovesWithEveryChangeAndBadPixelsAreRefused) {
    auto t = Texture::checker(4, 4, 2, Color::black(), Color::white());
    EXPECT_EQ(t->pixel(0, 0), Color::black());
    EXPECT_EQ(t->pixel(2, 0), Color::white());
    EXPECT_EQ(t->pixel(9, 9), Color::clear()) << "outside";
    uint64_t v = t->version();
    t->setPixel(1, 1, Color::red());
    EXPECT_GT(t->version(), v);
    v = t->version();
    // Three bytes cannot fill sixteen pixels; the call returns false and leaves both pixels and
    // version alone.
    EXPECT_FALSE(t->setPixels(std::vector<uint8_t>(3)));
    EXPECT_EQ(t->version(), v) << "a refused change is no change";
    EXPECT_EQ(t->pixel(1, 1), Color::red());

    // Here too few bytes end in a magenta texture instead of a null pointer, so the result can be
    // used at once.
    auto wrong = Texture::fromPixels(2, 2, {1, 2, 3});
    EXPECT_EQ(wrong->pixel(0, 0), Color(1, 0, 1, 1)) << "visible, harmless stand-in";
    Texture tiny(0, -5);
    EXPECT_EQ(tiny.width(), 1);
    EXPECT_EQ(tiny.height(), 1);
}

TEST(Sprite, PixelRectangleGivesSizeAndTextureCoordinatesFromTheBottom) {
    auto sheet = std::make_shared<Texture>(200, 100);
    Sprite s = Sprite::fromTexture(sheet, 50);
    // rect counts rows from the top and uv from the bottom: rows 0 to 50 of 100 become v 0.5 to 1,
    // and columns 100 to 200 of 200 become u 0.5 to 1. At 50 pixels per unit, 100 by 50 pixels
    // make 2 by 1 units.
    s.rect = {100, 0, 100, 50};  // the top-right quarter
    EXPECT_EQ(s.worldSize(), Vec2(2, 1));
    EXPECT_EQ(s.uv(), Vec4(0.5f, 0.5f, 1.0f, 1.0f));
    s.rect = {150, 80, 500, 500};  // runs off the texture: clipped
    // 200 - 150 leaves 50 columns and 100 - 80 leaves 20 rows.
    EXPECT_EQ(s.pixelRect(), Vec4(150, 80, 50, 20));
}

TEST(ParticleBurst, BurstsFlyFallAndDieRepeatably) {
    // Each run builds a harness of its own, so only the seed differs between runs. The positions
    // are copied after three frames, while the sparks still live.
    auto run = [](uint64_t seed) {
        test::HarnessOptions options;
        options.seed = seed;
        test::Harness h(options);
        auto* g = GameObject::create("Sparks");
        g->transform()->setPosition({0, 5, 0});
        auto* burst = g->addComponent<ParticleBurst>();
        burst->settings.count = 12;
        burst->settings.lifetime = 0.5f;
        // With no spread in lifetime all sparks end at 0.5 s; the 3 frames and 0.6 s stepped below
        // go past that.
        burst->settings.lifetimeRandomness = 0;
        EXPECT_TRUE(burst->isPlaying()) << "plays when enabled";
        h.step();
        EXPECT_EQ(burst->particles().size(), 12u) << "with the count set after it was added";
        h.step(2);
        std::vector<Vec3> positions;
        for (const auto& p : burst->particles()) positions.push_back(p.position);
        h.stepSeconds(0.6);
        EXPECT_FALSE(burst->isPlaying());
        return positions;
    };
    const auto first = run(7);
    EXPECT_EQ(first, run(7)) << "same seed, same sparks";
    EXPECT_NE(first, run(8));
}

TEST(ParticleBurst, SettingsGivenWhenAddedHoldFromTheFirstFrame) {
    test::Harness h;
    auto* quiet = addParticleBurst(GameObject::create("Quiet"), {.playOnEnable = false});
    auto* loud = addParticleBurst(GameObject::create("Loud"), {.count = 5, .color = {1, 0, 0, 1}});
    h.step();
    EXPECT_FALSE(quiet->isPlaying()) << "an active object's burst that waits for play() stays quiet";
    EXPECT_EQ(loud->particles().size(), 5u);
    EXPECT_EQ(loud->settings.color, Color(1, 0, 0, 1));
}

TEST(ParticleBurst, PlayAndStopReachChildrenAndGravityPullsDown) {
    test::Harness h;
    h.engine().ensureSystem<RenderSystem>().setCountingHeadless(true);  // the frame is looked at below
    auto* parent = GameObject::create("Effect");
    auto* child = GameObject::create("Child", parent->transform());
    auto* top = parent->addComponent<ParticleBurst>();
    auto* below = child->addComponent<ParticleBurst>();
    // Both bursts began to play when they were added, before playOnEnable could be turned off, so
    // each is stopped by hand. Otherwise the check after top->play() would pass without play()
    // reaching the child.
    for (auto* b : {top, below}) {
        b->settings.playOnEnable = false;
        b->stop(false);
        b->settings.spreadAngle = 0;  // straight up
        b->settings.speedRandomness = 0;
        b->settings.lifetime = 5;
    }
    top->play();
    EXPECT_TRUE(below->isPlaying());
    h.stepSeconds(0.5);
    // Up at 4 units/s against 9.81: past the top and falling after half a second.
    EXPECT_LT(top->particles().front().velocity.y, 0);
    // 4 * 0.5 - 9.81 * 0.25 / 2 is about 0.77, so it is still above its start.
    EXPECT_GT(top->particles().front().position.y, 0);
    top->stop();
    EXPECT_FALSE(below->isPlaying());
    h.step();
    EXPECT_EQ(h.engine().ensureSystem<RenderSystem>().lastFrame().passes.size(), 0u) << "no camera, no pass";
}

TEST(Trail, KeepsTheLastSecondsOfPathAndClears) {
    test::Harness h;                                                    // 60 frames per second
    h.engine().ensureSystem<RenderSystem>().setCountingHeadless(true);  // the frame is looked at below
    auto* eye = GameObject::create("Main Camera");
    eye->setTag("MainCamera");
    eye->transform()->setPosition({0, 0, -10});
    eye->addComponent<Camera>();
    auto* mover = GameObject::create("Comet");
    auto* trail = mover->addComponent<Trail>();
    trail->time = 0.25f;
    // Each frame moves the comet 0.1, twice this distance, so every frame leaves a point.
    trail->minVertexDistance = 0.05f;
    for (int i = 0; i < 60; ++i) {
        mover->transform()->setPosition({i * 0.1f, 0, 0});
        h.step();
    }
    // About 0.25 s worth of points (15 frames), all from the recent path.
    EXPECT_GE(trail->points().size(), 14u);
    EXPECT_LE(trail->points().size(), 17u);
    // The comet ends at x = 5.9; 17 points 0.1 apart reach back to 4.3.
    EXPECT_GT(trail->points().front().position.x, 4.0f);
    const auto& pass = h.engine().ensureSystem<RenderSystem>().lastFrame().passes.at(0);
    ASSERT_EQ(pass.transparent.size(), 1u);
    EXPECT_TRUE(pass.transparent[0].mesh->valid());

    trail->clear();
    EXPECT_TRUE(trail->points().empty());
    // Half a second is twice the trail's time, yet the point where the object rests is still
    // there.
    h.stepSeconds(0.5);  // standing still: one point
    EXPECT_EQ(trail->points().size(), 1u);
}

}  // namespace
