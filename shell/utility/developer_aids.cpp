/*
 * Debug behaviours that poll keys and flags once per update. A capture builds its file name from
 * the screen size and a stored counter, then advances the counter. TestTimeScale turns its keys
 * into flags, and the same update consumes each flag, so a request acts once.
 */
#include "shell/utility/developer_aids.h"

#include "platform/core/engine.h"
#include "platform/core/format.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/device/device.h"
#include "platform/device/screenshot.h"
#include "platform/storage/settings.h"

namespace {

constexpr const char* kCounterKey = "number";

}  // namespace

std::string takeScreenShot::FileName(bool high, int width, int height, int number) {
    // At 1920 by 1080 with number 7, a normal capture ends in "_ScreenShot-1920X1080-7.png".
    return engine::text::format(
        "{0}{1}{2}X{3}-{4}.png",
        {engine::Device::productName(), high ? "_HIGH_ScreenShot-" : "_ScreenShot-", width, height, number});
}

void takeScreenShot::onUpdate() {
    if (engine::Input::getKeyDown("A")) Capture(false);
    if (engine::Input::getKeyDown("H")) Capture(true);
}

void takeScreenShot::Capture(bool high) {
    engine::Settings& settings = engine::Engine::current().settings();
    const int number = settings.getInt(kCounterKey);
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    resolution = engine::text::format("{0}X{1}", {width, height});
    // The name holds the screen's size even when the image is five times larger; "_HIGH_" marks
    // the difference.
    engine::captureScreenshot(FileName(high, width, height, number), high ? 5 : 1);
    // Advancing the counter keeps the next capture of the same size from reusing this name.
    settings.setInt(kCounterKey, number + 1);
}

void Testgame10::OnClick() {
    engine::log::error("hello");
}

void TestTimeScale::onUpdate() {
    if (engine::Input::getKeyDown("1")) {
        timeScale = 0.1f;
        test = true;
    }
    if (engine::Input::getKeyDown("2")) {
        timeScale = 1.0f;
        test = true;
    }
    if (limitFrame) {
        limitFrame = false;
        engine::log::info("TestTimeScale: frame-rate limit " + std::to_string(framerate) +
                          " asked for; this engine has no frame-rate cap to set");
    }
    // The scale is set once per request, not on each update, so other code can change it
    // afterwards.
    if (test) {
        test = false;
        engine::Time::setTimeScale(timeScale);
    }
    // Handled after test, so when both flags are set in one update the scale ends at 1.
    if (reset) {
        reset = false;
        engine::Time::setTimeScale(1.0f);
    }
}
