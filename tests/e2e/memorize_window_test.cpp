// Memorize in a window on a private X display, played by the win bot: while a lamp flashes it shines in its
// full colour beside the two dim ones and the row of marks waits empty; once the player's first tap is in,
// the first mark shows that lamp's colour. The same run, played headless on the same seed and frame time,
// says where the lamps and the marks are on screen and which lamp flashes.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "minigames/arcade/memorize/controller.h"
#include "minigames/arcade/memorize/item.h"
#include "minigames/arcade/memorize/ui.h"
#include "minigames/arcade/memorize/ui_item.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "tests/e2e/arcade_window_run.h"
#include "tests/support/png_reader.h"

namespace {

const test::WindowRun kRun{Memorize_Controller::kSceneName, 3};

class MemorizeWindow : public test::ArcadeWindowTest {
  protected:
    MemorizeWindow() : ArcadeWindowTest(kRun) {}
};

using State = Memorize_Controller::MyState;

struct Frame {
    uint64_t number = 0;
    std::vector<engine::Vec2> lamps;  // bulb centres, lamp 1 first
    std::vector<engine::Vec2> marks;  // a point of each slot beside the lamp's sign over its middle
};

// Plays the headless twin up to `frame` and reads where the lamps and the marks are.
Frame FrameAt(test::Harness& h, uint64_t frame) {
    while (h.engine().clock().frameCount < frame) h.step();
    Frame out{frame, {}, {}};
    const engine::Camera* camera = engine::Camera::main();
    const Memorize_Controller& game = *Memorize_Controller::MyInstance;
    for (int val = 1; val <= Memorize_Controller::kLampCount; ++val) {
        const engine::Vec3 s = camera->worldToScreenPoint(game.Lamp(val)->Sphere->position());
        out.lamps.push_back({s.x, s.y});
    }
    for (int i = 0; i < game.numberLight; ++i) {
        const auto& mark = game.UI->MemorizeUIItems[static_cast<size_t>(i)];
        const engine::RectTransform* slot = engine::RectTransform::of(*mark->Color->gameObject());
        const auto corners = slot->worldCorners();
        const engine::Vec2 centre = slot->screenCenter();
        const engine::Vec2 leftMiddle = 0.5f * (corners[0] + corners[1]);
        out.marks.push_back(centre + 0.8f * (leftMiddle - centre));
    }
    return out;
}

// The lamp number whose colour a pixel has (0: none): red, yellow or green, lit or in shade.
int HueOf(const test::Picture::Pixel& p) {
    if (std::max({p.r, p.g, p.b}) < 40) return 0;  // too dark to tell
    if (p.r > 2 * p.g && p.r > 2 * p.b) return 1;
    if (p.r > 2 * p.b && p.g > 2 * p.b && p.g * 2 > p.r) return 2;
    if (p.g > p.r * 3 / 2 && p.g > p.b * 4 / 3) return 3;
    return 0;
}

// Over a 7 x 7 patch (flying particles may cross a few pixels): whether most pixels have the lamp's colour,
// and the brightest channel on average.
struct Patch {
    int ofHue = 0;
    float brightness = 0;
};
Patch LookAt(const test::Picture& picture, engine::Vec2 at, int hue) {
    Patch patch;
    int n = 0;
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx, ++n) {
            const auto p = picture.atScreen(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy);
            patch.ofHue += HueOf(p) == hue;
            patch.brightness += static_cast<float>(std::max({p.r, p.g, p.b}));
        }
    patch.brightness /= static_cast<float>(n);
    return patch;
}

::testing::AssertionResult Shows(const test::Picture& picture, engine::Vec2 at, engine::Color c,
                                 const std::string& what) {
    const auto p = picture.atScreen(static_cast<int>(at.x), static_cast<int>(at.y));
    const int want[3] = {int(std::lround(c.r * 255)), int(std::lround(c.g * 255)),
                         int(std::lround(c.b * 255))};
    if (std::abs(p.r - want[0]) <= 8 && std::abs(p.g - want[1]) <= 8 && std::abs(p.b - want[2]) <= 8)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << what << " shows (" << p.r << ", " << p.g << ", " << p.b << ") instead of (" << want[0] << ", "
           << want[1] << ", " << want[2] << ")";
}

TEST_F(MemorizeWindow, AFlashLightsItsLampAndTheMarksFillAsThePlayerRepeats) {
    test::Harness& h = twin();
    auto game = [] { return Memorize_Controller::MyInstance.get(); };
    ASSERT_TRUE(h.stepUntil([&] { return game() && game()->MyStateVal == State::ShowLights; }, 30));
    ASSERT_TRUE(h.stepUntil([&] { return game()->curIndexVal == 1; }, 5));
    const int flashed = game()->ListVal[0];
    const Frame flash = FrameAt(h, h.engine().clock().frameCount + 4);  // the lamp at its brightest
    ASSERT_TRUE(h.stepUntil([&] { return game()->IsWaitingPlayerInput() && game()->curIndexVal == 1; }, 10));
    const int firstTap = game()->ListVal[0];
    const Frame tapped = FrameAt(h, h.engine().clock().frameCount + 4);
    std::string sequence;
    for (const int val : game()->ListVal) sequence += (sequence.empty() ? "" : ",") + std::to_string(val);
    const std::vector<engine::Color> colours = game()->UI->Colors;

    test::TempDir dir;
    const test::Screenshot flashShot{flash.number, dir.path() / "flash.png"};
    const test::Screenshot tapShot{tapped.number, dir.path() / "tap.png"};
    nlohmann::json state;
    ASSERT_TRUE(test::RunInWindow(run(), {flashShot, tapShot}, dir.path(), state));
    // The window run flashed the same sequence as its twin.
    ASSERT_EQ(state["controllers"]["16_Memorize"]["ListVal"], sequence);

    test::Picture picture;
    std::string why;
    ASSERT_TRUE(test::readPng(flashShot.file.string(), picture, why)) << why;
    ASSERT_EQ(picture.width, run().width);
    std::vector<float> brightness;
    for (int val = 1; val <= Memorize_Controller::kLampCount; ++val) {
        const Patch patch = LookAt(picture, flash.lamps[static_cast<size_t>(val - 1)], val);
        const auto at = flash.lamps[static_cast<size_t>(val - 1)];
        const auto p = picture.atScreen(static_cast<int>(at.x), static_cast<int>(at.y));
        EXPECT_GE(patch.ofHue, 30) << "lamp " << val << " is not seen in its colour at " << at.x << ","
                                   << at.y << ": (" << p.r << ", " << p.g << ", " << p.b << ")";
        brightness.push_back(patch.brightness);
    }
    for (int val = 1; val <= Memorize_Controller::kLampCount; ++val) {
        if (val == flashed) continue;
        EXPECT_GT(brightness[static_cast<size_t>(flashed - 1)], brightness[static_cast<size_t>(val - 1)] + 40)
            << "the flashing lamp " << flashed << " does not outshine lamp " << val;
    }
    for (size_t i = 0; i < flash.marks.size(); ++i)
        EXPECT_TRUE(Shows(picture, flash.marks[i], colours[0], "mark " + std::to_string(i)));

    ASSERT_TRUE(test::readPng(tapShot.file.string(), picture, why)) << why;
    EXPECT_TRUE(Shows(picture, tapped.marks[0], colours[static_cast<size_t>(firstTap)], "the first mark"));
    for (size_t i = 1; i < tapped.marks.size(); ++i)
        EXPECT_TRUE(Shows(picture, tapped.marks[i], colours[0], "mark " + std::to_string(i)));
    // Kept for a look when asked (MEMORIZE_SHOTS=folder).
    test::KeepScreenshots("MEMORIZE_SHOTS", {flashShot, tapShot});
}

}  // namespace
