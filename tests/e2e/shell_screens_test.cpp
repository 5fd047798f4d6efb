// The shell's screens drawn for real in a window on a private X display: the main menu, the tap-to-play
// overlay over a mini-game and the victory panel, each captured to PNG and checked for what a player must
// see there. Set SURVIVAL_ARCADE_SCREENS to a folder to keep the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "platform/device/screenshot.h"
#include "platform/render/gl_backend.h"
#include "platform/render/gl_window.h"
#include "platform/render/render_system.h"
#include "shell/flow/game_play_controller.h"
#include "shell/flow/main_game_controller.h"
#include "shell/interface/main_ui.h"
#include "shell/overlay/loading_ui.h"
#include "tests/support/harness.h"
#include "tests/support/png_reader.h"
#include "tests/support/virtual_display.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;  // half the reference canvas

// A rough measure of a picture, enough to tell a drawn screen from a blank one without comparing
// it to a stored image.
struct Look {
    int distinctColours = 0;
    double brightPart = 0;  // share of near-white pixels (text, panels)
};

Look LookAt(const test::Picture& p) {
    std::set<int> colours;
    int bright = 0;
    for (size_t i = 0; i + 3 < p.rgba.size(); i += 4) {
        // Keeps the top five bits of each channel, so slight shading does not count as new
        // colours. For example (255, 128, 0) becomes 31, 16, 0 and packs to 31744 + 512 + 0 =
        // 32256.
        colours.insert((p.rgba[i] >> 3) << 10 | (p.rgba[i + 1] >> 3) << 5 | (p.rgba[i + 2] >> 3));
        bright += p.rgba[i] > 235 && p.rgba[i + 1] > 235 && p.rgba[i + 2] > 235;
    }
    // Four bytes make one pixel, so the size over 4 is the pixel count. An empty picture gives
    // 0/0, a NaN that fails a greater-than check.
    return {static_cast<int>(colours.size()), static_cast<double>(bright) / (p.rgba.size() / 4)};
}

// Colour at a point of the 1080 x 1920 reference canvas.
test::Picture::Pixel At(const test::Picture& p, float x, float y) {
    // Scales by the picture's real size, with y counted from the bottom: in a 540 x 960 picture
    // (540, 1900) becomes (270, 950), close to the top edge.
    return p.atScreen(static_cast<int>(x * p.width / 1080), static_cast<int>(y * p.height / 1920));
}

class ShellScreens : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why;
        display_ = test::VirtualDisplay::start(why);
        // A skip here also skips the test body, but TearDown() still runs, with h_ still null.
        if (!display_ && !std::getenv("DISPLAY"))
            GTEST_SKIP() << "no xvfb-run / Xvfb here, so no screens: " << why;
        // The window comes before the backend because GL calls need the context it brings.
        window_ = engine::GlWindow::open({"shell screens", kWidth, kHeight, false, false}, why);
        ASSERT_NE(window_, nullptr) << why;
        h_ = std::make_unique<test::Harness>(test::HarnessOptions::withBuildList());
        h_->engine().setHeadless(false, 1.0 / 60.0);
        auto backend = engine::makeGlBackend(why);
        ASSERT_NE(backend, nullptr) << why;
        h_->engine().ensureSystem<engine::RenderSystem>().setBackend(std::move(backend));
        // Uses the drawable size, which can differ from the size asked for on a scaled display.
        h_->engine().setScreenSize(window_->drawableWidth(), window_->drawableHeight());
        if (const char* keep = std::getenv("SURVIVAL_ARCADE_SCREENS")) {
            folder_ = keep;
            std::filesystem::create_directories(folder_);
        } else {
            folder_ = temp_.path();
        }
    }
    void TearDown() override {
        // The backend's GL objects must go while the window's context is alive, so it is dropped
        // before the harness and the window.
        if (h_) h_->engine().ensureSystem<engine::RenderSystem>().setBackend(nullptr);
        h_.reset();
    }

    // Goes through a PNG on disk, so the checks see what the file holds. A failed capture or read
    // marks the test failed but still returns the picture.
    test::Picture Capture(const std::string& name) {
        test::Picture picture;
        std::string why;
        const std::string path = (folder_ / (name + ".png")).string();
        EXPECT_TRUE(engine::captureScreenshot(path));
        EXPECT_TRUE(test::readPng(path, picture, why)) << why;
        return picture;
    }
    void WaitForCurtain() {
        // A missing MainUI counts as not ready yet. activeInHierarchy() also accepts a curtain
        // hidden through one of its parents.
        ASSERT_TRUE(h_->stepUntil(
            [] {
                return MainUI::Instance && !MainUI::Instance->LoadingUI->gameObject()->activeInHierarchy();
            },
            10));
    }

    // Members are destroyed in reverse order, so the harness goes before the window and the window
    // before the display.
    std::unique_ptr<test::VirtualDisplay> display_;
    std::unique_ptr<engine::GlWindow> window_;
    std::unique_ptr<test::Harness> h_;
    test::TempDir temp_;
    std::filesystem::path folder_;
};

TEST_F(ShellScreens, MenuTapToPlayAndVictoryAreDrawn) {
    test::Harness& h = *h_;
    h.engine().scenes().loadScene("0_Main", engine::LoadMode::Single);
    h.step(10);
    const test::Picture menu = Capture("menu");
    ASSERT_EQ(menu.width, window_->drawableWidth());
    const Look menuLook = LookAt(menu);
    EXPECT_GT(menuLook.distinctColours, 200) << "the menu looks blank";
    EXPECT_GT(menuLook.brightPart, 0.02) << "no white text or panels on the menu";
    const auto header = At(menu, 540, 1900);
    EXPECT_GT(header.b, 150) << "the blue header is missing";
    EXPECT_LT(header.r, 120);
    // The point (186, 1590) falls on pixel (93, 795) at half scale.
    const auto card = At(menu, 540 - 354, 1650 - 60);  // the first card's top band
    EXPECT_GT(card.r, 200) << "the first card's colour is missing";

    h.tap("MainUI/MainMenu/Cards/14_Match_Two");
    // The curtain would cover the overlay, so the capture waits until it is gone.
    WaitForCurtain();
    h.step(5);
    const test::Picture tap = Capture("tap_to_play");
    const Look tapLook = LookAt(tap);
    EXPECT_GT(tapLook.distinctColours, 50) << "the tap-to-play overlay looks blank";
    int captionWhite = 0;  // the caption's letters in the lower third
    // Takes 171 samples along one row, two pixels apart at half scale. More than five must be
    // white, which leaves room for the gaps between letters.
    for (float x = 200; x <= 880; x += 4) {
        const auto p = At(tap, x, 576);
        captionWhite += p.r > 230 && p.g > 230 && p.b > 230;
    }
    EXPECT_GT(captionWhite, 5) << "no tap-to-play caption";

    h.tap("MainUI/InGameUI/TapToPlay");
    ASSERT_TRUE(GamePlayController::Instance);
    // Ends the level directly, so the test does not depend on playing the mini-game. The tap
    // before it has to leave tap-to-play first.
    GamePlayController::Instance->WinGame();
    h.stepSeconds(2.0);
    const test::Picture victory = Capture("victory");
    EXPECT_GT(LookAt(victory).distinctColours, 100) << "the victory panel looks blank";
    const auto ribbon = At(victory, 540, 1380);
    EXPECT_GT(ribbon.g, 150) << "the green victory ribbon is missing";
    // White would pass the green check too; the low blue value rules it out.
    EXPECT_LT(ribbon.b, 150);
    const auto panel = At(victory, 120, 700);
    EXPECT_GT(panel.r, 230) << "the light victory panel is missing";
}

}  // namespace
