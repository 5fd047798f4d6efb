/*
 * Counts frames until a second of unscaled time has passed, then shows the count and starts again.
 */
#include "shell/flow/game_info.h"

#include "platform/core/time.h"
#include "platform/ui/text.h"

void GameInfo::onUpdate() {
    timeleft -= engine::Time::unscaledDeltaTime();
    ++frames;
    if (timeleft > 0) return;
    fps = static_cast<float>(frames);
    if (TxtInfo) TxtInfo->text = "帧数: " + std::to_string(frames);
    frames = 0;
    // Adding keeps the overshoot: -0.02 becomes 0.98, so the windows do not drift.
    timeleft += 1;
}
