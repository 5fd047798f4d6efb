/*
 * Injects one random tap, hold or joystick event into the current engine whenever a countdown runs
 * out. The countdown uses unscaled time, so the game's time scale does not change the pace.
 */
#include "app/monkey_bot.h"

#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/time.h"

namespace app {

void MonkeyBot::onUpdate() {
    wait_ -= engine::Time::unscaledDeltaTime();
    if (wait_ > 0) return;
    wait_ = rng_.range(0.2f, 1.2f);
    engine::InputEvent e;
    e.position = {rng_.range(0.0f, engine::Screen::kCanvasWidth),
                  rng_.range(0.0f, engine::Screen::kCanvasHeight)};
    // Two of the values mean a tap.
    switch (rng_.range(0, 4)) {
        case 0:
        case 1:
            e.type = engine::InputEvent::Type::Tap;
            break;
        case 2:
            e.type = engine::InputEvent::Type::Hold;
            e.duration = rng_.range(0.1f, 1.5f);
            break;
        default:
            e.type = engine::InputEvent::Type::Joystick;
            // The zero vector puts the stick back at its centre, so steering also stops at times.
            e.axes = rng_.range(0, 3) == 0 ? engine::Vec2(0, 0)
                                           : engine::Vec2(rng_.range(-1.0f, 1.0f), rng_.range(-1.0f, 1.0f));
            break;
    }
    engine::Engine::current().input().inject(e);
}

}  // namespace app
