/*
 * Saves the current frame as a PNG: the running engine's renderer reads it back into a pixel
 * buffer, which then goes to the PNG writer. Every outcome, success included, leaves a log line.
 */
#include "platform/device/screenshot.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/device/png.h"
#include "platform/render/render_system.h"

namespace engine {

bool captureScreenshot(const std::string& path, int superSize) {
    Engine* engine = Engine::currentOrNull();
    RenderSystem* renderer = engine ? engine->system<RenderSystem>() : nullptr;
    // The null test comes first because the others go through both pointers; without an engine,
    // renderer is null too.
    if (!renderer || engine->config().headless || renderer->backend().name() == "null") {
        log::info("screenshot: no screen to capture in a headless run; '" + path + "' not written");
        return false;
    }
    // 0 or a negative value becomes 1 and 20 becomes 8; the capture still goes ahead.
    const int scale = std::clamp(superSize, 1, 8);
    if (scale != superSize)
        log::warn("screenshot: super size " + std::to_string(superSize) + " taken as " +
                  std::to_string(scale));
    PixelBuffer image;
    if (!renderer->capture(scale, image)) {
        log::warn("screenshot: the frame could not be read back; '" + path + "' not written");
        return false;
    }
    std::string error;
    if (!writePng(path, image, error)) {
        log::warn("screenshot: " + error);
        return false;
    }
    log::info("screenshot: " + path + " (" + std::to_string(image.width) + " x " +
              std::to_string(image.height) + ")");
    return true;
}

}  // namespace engine
