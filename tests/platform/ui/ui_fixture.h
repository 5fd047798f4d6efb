#pragma once
// Shared set-up of the interface tests: a harness with a screen size, and presses held across frames.
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/transform.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_system.h"
#include "tests/support/harness.h"

namespace uitest {

class UiFixture : public ::testing::Test {
  protected:
    test::Harness h;

    engine::UiSystem& ui() { return h.engine().ensureSystem<engine::UiSystem>(); }

    // A pointer event at a canvas point, applied in the next frame.
    void send(engine::InputEvent::Type type, engine::Vec2 canvas) {
        engine::InputEvent e;
        e.type = type;
        e.position = canvas;
        h.engine().input().inject(e);
        h.step(1);
    }
    void press(engine::Vec2 canvas) { send(engine::InputEvent::Type::Down, canvas); }
    void move(engine::Vec2 canvas) { send(engine::InputEvent::Type::Move, canvas); }
    void release(engine::Vec2 canvas) { send(engine::InputEvent::Type::Up, canvas); }
    // A press and release at a screen point (pixels), through the canvas mapping.
    void tapScreen(engine::Vec2 screen) { h.tap(h.engine().screenToCanvas(screen)); }
};

}  // namespace uitest
