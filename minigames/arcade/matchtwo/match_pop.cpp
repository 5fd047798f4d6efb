/*
 * Plays a short scale and fade effect, with time_ as both clock and switch: negative means still.
 * Play starts it, the update advances it, and Stop restores normal size.
 */
#include "minigames/arcade/matchtwo/match_pop.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"

void MatchTwo_MatchPop::Play() {
    time_ = 0;
    if (Flash) Flash->setActive(true);
}

// Without this, a cell disabled mid-pop would keep its enlarged scale.
void MatchTwo_MatchPop::onDisable() {
    Stop();
}

void MatchTwo_MatchPop::Stop() {
    if (time_ < 0) return;
    time_ = -1;
    transform()->setLocalScale({1, 1, 1});
    if (Flash) Flash->setActive(false);
}

void MatchTwo_MatchPop::onUpdate() {
    if (time_ < 0) return;
    time_ += engine::Time::unscaledDeltaTime();
    const float t = std::clamp(time_ / Seconds, 0.0f, 1.0f);
    // Half a sine wave: 1 at the start, 1.25 at t = 0.5, 1 again at the end.
    const float pop = 1 + 0.25f * std::sin(t * 3.14159265f);
    transform()->setLocalScale({pop, pop, pop});
    if (FlashLook) FlashLook->color.a = 0.85f * (1 - t);
    if (t >= 1) Stop();
}
