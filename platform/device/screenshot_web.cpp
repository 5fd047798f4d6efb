// The page has no files to write pictures into: its screenshots are taken by the browser (the tests ask
// Chromium for them), so the developer aid says so instead.
#include "platform/device/screenshot.h"

#include "platform/core/log.h"

namespace engine {

bool captureScreenshot(const std::string& path, int) {
    log::info("screenshot '" + path + "' skipped: in the page, the browser takes screenshots");
    return false;
}

}  // namespace engine
