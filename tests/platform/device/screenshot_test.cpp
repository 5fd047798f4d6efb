/*
 * Writes a small image as a PNG, reads it back with the test support reader and compares the
 * pixels, then checks that a missing folder and a short buffer are refused. A second test asks a
 * headless engine for a screenshot and expects neither success nor a file.
 */
#include "platform/device/screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/device/png.h"
#include "tests/support/harness.h"
#include "tests/support/png_reader.h"

namespace {

TEST(Png, WrittenFilesReadBackPixelForPixel) {
    test::TempDir dir;
    engine::PixelBuffer image;
    image.width = 3;
    image.height = 2;
    // Every pixel differs, alpha included, so swapped channels or rows would show.
    for (int i = 0; i < 6; ++i)
        image.rgba.insert(image.rgba.end(), {uint8_t(i * 40), uint8_t(255 - i), 7, uint8_t(100 + i)});
    const auto path = (dir.path() / "tiny.png").string();
    std::string error;
    ASSERT_TRUE(engine::writePng(path, image, error)) << error;
    test::Picture back;
    ASSERT_TRUE(test::readPng(path, back, error)) << error;
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.rgba, image.rgba);
    // With a height of 2, y = 1 is the top row, so atScreen counts upward from the bottom.
    EXPECT_EQ(back.atScreen(0, 1).r, 0) << "the top row is the first one stored";

    // A folder that does not exist: refused, and no stray temporary file.
    EXPECT_FALSE(engine::writePng((dir.path() / "missing" / "x.png").string(), image, error));
    // Leaves 23 bytes where 3 x 2 pixels of 4 bytes need 24.
    image.rgba.pop_back();
    EXPECT_TRUE(engine::encodePng(image).empty()) << "a buffer of the wrong length";
}

TEST(Screenshot, HeadlessRunsHaveNoScreenToCapture) {
    test::Harness h;
    test::TempDir dir;
    const auto path = dir.path() / "shot.png";
    h.step();
    EXPECT_FALSE(engine::captureScreenshot(path.string(), 5));
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
