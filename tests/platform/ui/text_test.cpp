// Text labels: Chinese text rasterised with the real font, the picture's cache, headless runs keeping the
// text without drawing it, numbers in labels, and the frame-time readout.
#include "platform/ui/text.h"
#include "platform/core/log.h"
#include "platform/render/ui_draw.h"
#include "platform/ui/number_label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_rasterizer.h"
#include "tests/platform/ui/ui_fixture.h"

using namespace engine;

class Readout : public uitest::UiFixture {};

namespace {

int inkedPixels(const Texture& t) {
    int n = 0;
    for (size_t i = 3; i < t.pixels().size(); i += 4) n += t.pixels()[i] > 0;
    return n;
}

class Label : public uitest::UiFixture {
  protected:
    Text* make(const std::string& s) {
        GameObject* canvas = createCanvas("Canvas");
        RectTransform* rt = createRect("TxtLevel", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {600, 120});
        return rt->gameObject()->addComponent<Text>(s, 60);
    }
    bool fontInstalled() { return ui().textRasterizer().available(); }
};

}  // namespace

TEST_F(Label, ChineseTextIsRasterisedWithTheRealFont) {
    ui().setTextRasterization(true);
    if (!fontInstalled())
        GTEST_SKIP() << "no font with Chinese characters (Debian package fonts-wqy-microhei)";
    Text* text = make("关卡 1");
    h.step(1);
    ASSERT_NE(text->texture(), nullptr);
    const Texture& t = *text->texture();
    EXPECT_GT(t.width(), 60 * 2);  // two wide characters, a space and a digit at 60 px
    EXPECT_LE(t.width(), 600);
    EXPECT_GT(inkedPixels(t), 500);
    // Each character has ink of its own: the left and right halves both have some.
    int left = 0, right = 0;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x)
            if (t.pixel(x, y).a > 0) (x < t.width() / 2 ? left : right)++;
    EXPECT_GT(left, 100);
    EXPECT_GT(right, 100);
    // Drawn as one textured quad, centred in its rectangle.
    const UiDrawList& list = ui().drawList();
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(list.commands()[0].texture, text->texture());
    float minX = 1e9f, maxX = -1e9f;
    for (const auto& v : list.vertices()) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
    }
    EXPECT_NEAR((minX + maxX) / 2, 540, 2.0f);
}

TEST_F(Label, ThePictureIsMadeAgainOnlyWhenWhatItShowsChanges) {
    ui().setTextRasterization(true);
    if (!fontInstalled())
        GTEST_SKIP() << "no font with Chinese characters (Debian package fonts-wqy-microhei)";
    Text* text = make("<color=green>+100</color>");
    h.step(3);
    EXPECT_EQ(text->rasterizeCount(), 1);
    // The tag's colour is in the picture: green #008000.
    const Texture& t = *text->texture();
    bool sawGreen = false;
    for (int y = 0; y < t.height() && !sawGreen; ++y)
        for (int x = 0; x < t.width() && !sawGreen; ++x)
            if (const Color c = t.pixel(x, y); c.a > 0.9f)
                sawGreen = c.r == 0 && std::abs(c.g - 128 / 255.0f) < 1e-3f;
    EXPECT_TRUE(sawGreen);

    text->color.a = 0.5f;  // a fade
    text->transform()->setLocalScale({1.2f, 1.2f, 1});
    h.step(1);
    EXPECT_EQ(text->rasterizeCount(), 1);
    text->text = "+200";
    h.step(1);
    EXPECT_EQ(text->rasterizeCount(), 2);
    text->fontSize = 80;
    h.step(1);
    RectTransform::of(*text->gameObject())->sizeDelta.x = 900;
    h.step(1);
    EXPECT_EQ(text->rasterizeCount(), 4);
}

TEST_F(Label, LongTextWrapsInsideItsRectangle) {
    ui().setTextRasterization(true);
    if (!fontInstalled())
        GTEST_SKIP() << "no font with Chinese characters (Debian package fonts-wqy-microhei)";
    Text* one = make("你收到了 100 勋章");
    h.step(1);
    const int oneLine = one->texture()->height();
    RectTransform::of(*one->gameObject())->sizeDelta.x = 200;
    h.step(1);
    EXPECT_GE(one->texture()->height(), 2 * oneLine);
    EXPECT_LE(one->texture()->width(), 200);
}

TEST_F(Label, HeadlessRunsKeepTheTextAndDrawNothing) {
    Text* text = make("关卡 1");
    h.step(2);
    EXPECT_FALSE(ui().rasterizesText());  // the null renderer
    EXPECT_EQ(text->texture(), nullptr);
    EXPECT_EQ(text->rasterizeCount(), 0);
    EXPECT_TRUE(ui().drawList().empty());
    EXPECT_EQ(text->text, "关卡 1");
}

TEST_F(Label, AMissingFontFileFallsBackToTheSystemFont) {
    ui().setFontPath("/nonexistent/font.ttf");
    ui().setTextRasterization(true);
    Text* text = make("关卡 2");
    h.step(1);  // logs, never crashes
    if (findCjkFont()) {
        EXPECT_NE(text->texture(), nullptr);
        EXPECT_EQ(ui().textRasterizer().fontPath(), findCjkFont()->path);
    } else {
        EXPECT_EQ(text->texture(), nullptr);
    }
}

TEST_F(Label, NumberLabelsGroupThousands) {
    Text* text = make("");
    auto* number = text->gameObject()->addComponent<NumberLabel>();
    number->setValue(1234567);
    EXPECT_EQ(text->text, "1,234,567");
    NumberLabel::write(*text, -5);
    EXPECT_EQ(text->text, "-5");
}

// The readout reads the wall time between frames, smoothed over half a second: in a window what a frame
// really takes, headless on a fixed step the real cost of a frame, never the game's step.
TEST(ReadoutFigures, TheReadoutShowsTheMeasuredFrameTime) {
    struct Case {
        double fixedFrameTime;  // 0: measured, as in a window
        double wallPerFrame;
        const char* shown;
    };
    const Case cases[] = {{0, 0.020, "20.0 ms  50 fps"},
                          {0, 0.004, "4.0 ms  250 fps"},
                          {1.0 / 60.0, 0.005, "5.0 ms  200 fps"},
                          {1.0 / 60.0, 0.050, "50.0 ms  20 fps"}};
    for (const Case& c : cases) {
        double wall = 0;
        EngineConfig config;
        config.fixedFrameTime = c.fixedFrameTime;
        config.wallClock = [&wall] { return wall; };
        Engine engine(config);
        auto& ui = engine.ensureSystem<UiSystem>();
        ui.setFrameTimeShown(true);
        engine.frame();
        while (wall < 0.45) {
            wall += c.wallPerFrame;
            engine.frame();
        }
        EXPECT_EQ(ui.frameTimeReadout().text(), "-- ms  -- fps") << "not yet half a second";
        while (wall < 1.2) {
            wall += c.wallPerFrame;
            engine.frame();
        }
        EXPECT_EQ(ui.frameTimeReadout().text(), c.shown) << c.wallPerFrame * 1000 << " ms a frame";
    }
}

TEST_F(Readout, TheFrameTimeReadoutTogglesWithF1) {
    ui().setFrameTimeShown(true);
    h.step(30);
    InputEvent f1;
    f1.type = InputEvent::Type::Key;
    f1.key = "F1";
    h.engine().input().inject(f1);
    h.step(1);
    EXPECT_FALSE(ui().frameTimeShown());
    h.engine().input().inject(f1);
    h.step(1);
    EXPECT_TRUE(ui().frameTimeShown());
    ui().setTextRasterization(true);
    h.step(1);
    if (ui().textRasterizer().available()) {
        EXPECT_EQ(ui().drawList().commands().back().sortKey, INT_MAX);  // over every canvas
    }
}

// The font's one face is resized for each text's size: a text drawn after texts of other sizes is the
// same picture as one drawn by a rasteriser that has only ever used its size.
TEST(TextRasterizerSizes, AResizedFaceDrawsWhatAFreshOneDraws) {
    TextRasterizer fresh, resized;
    if (!fresh.available())
        GTEST_SKIP() << "no font with Chinese characters (Debian package fonts-wqy-microhei)";
    const std::vector<TextRun> runs{{"关卡 12 Level", Color::white()}};
    auto draw = [&](TextRasterizer& r, int size) {
        TextLayout layout;
        layout.pixelSize = size;
        layout.box = {400, 200};
        return r.render(runs, layout);
    };
    for (int size : {60, 24, 36}) draw(resized, size);
    for (int size : {24, 60}) {
        SCOPED_TRACE(size);
        TextRasterizer once;
        const auto a = draw(once, size), b = draw(resized, size);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->texture->width(), b->texture->width());
        EXPECT_EQ(a->texture->height(), b->texture->height());
        EXPECT_EQ(a->texture->pixels(), b->texture->pixels());
        EXPECT_EQ(once.measure("关卡", size), resized.measure("关卡", size));
    }
}
