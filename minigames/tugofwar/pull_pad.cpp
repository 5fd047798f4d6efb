#include "minigames/tugofwar/pull_pad.h"

#include "platform/core/time.h"

namespace Game13 {

bool PullPad::PressedThisFrame() const {
    return pressFrame_ == engine::Time::frameCount();
}

void PullPad::pointerPressed(engine::Vec2) {
    held_ = true;
    pressFrame_ = engine::Time::frameCount();
}

void PullPad::pointerReleased(engine::Vec2, bool) {
    held_ = false;
}

void PullPad::onDisable() {
    held_ = false;  // a pad hidden while pressed never stays held
}

}  // namespace Game13
