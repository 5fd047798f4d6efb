/*
 * Wraps a counter through 0 to 1 by frame time and puts the hand at that path point.
 */
#include "shell/overlay/infinity_ui.h"

#include "platform/core/time.h"
#include "platform/ui/rect_transform.h"

void InfinityUI::onUpdate() {
    counter += engine::Time::deltaTime() * Speed;
    if (counter > 1) counter -= 1;
    if (!Hand) return;
    const engine::Vec3 p = Path.pointAt(counter);
    Hand->anchoredPosition = {p.x, p.y};
}
