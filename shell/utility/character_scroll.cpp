/*
 * ScrollForward hands its move to a tween and schedules the turn, while ScrollToFinish is a
 * coroutine that moves the transform itself and does not turn the figure.
 */
#include "shell/utility/character_scroll.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/tween/tween.h"

void CharacterScroll::ScrollForward() {
    engine::Transform* t = transform();
    engine::tween::moveTo(t, t->position() + t->forward() * ScrollDistance, ScrollDuration);
    // The delay equals the tween's duration, so the turn comes as the step ends; change both
    // together.
    invoke("TurnBack", ScrollDuration, [this] { TurnBack(); });
}

void CharacterScroll::TurnBack() {
    // Only the child turns, so the runner's own forward, which both moves use, stays as it was.
    engine::Transform* figure = transform()->child(0);
    if (!figure) return;
    // Setting up first removes any tilt, so the half turn that follows is about a vertical axis.
    figure->setUp({0, 1, 0});
    figure->rotate({0, -180, 0}, engine::Space::Self);
}

engine::Sequence CharacterScroll::ScrollToFinish(engine::Vec3 finishPos) {
    while (transform()->position().z < finishPos.z + ScrollDistance) {
        // The world forward vector, applied in the runner's own axes.
        transform()->translate(transform()->forward() * ScrollSpeed * engine::Time::deltaTime(),
                               engine::Space::Self);
        co_await engine::WaitSeconds(ScrollDuration);
    }
    co_await engine::NextFrame();
}
