/*
 * Counts updates until an unscaled-time window runs out, then publishes the count.
 */
#include "shell/flow/game_info.h"

#include "platform/core/time.h"
#include "platform/ui/text.h"
#include "shell/text/language.h"

void GameInfo::onUpdate() {
    timeleft -= engine::Time::unscaledDeltaTime();
    ++frames;
    if (timeleft > 0) return;
    fps = static_cast<float>(frames);
    if (TxtInfo) TxtInfo->text = lang::Tr("info.fps", {frames});
    frames = 0;
    // Adding carries the overshoot: -0.02 left makes the next window 0.98.
    timeleft += 1;
}
