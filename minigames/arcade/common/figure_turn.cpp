/*
 * Sets a figure's yaw for a moment of a one-second turn, by rotating the animator's parent.
 */
#include "minigames/arcade/common/figure_turn.h"

#include "platform/anim/animator.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"

namespace arcade {

void TurnFigure(engine::Animator* figure, float fromYaw, float toYaw, float elapsedSeconds) {
    if (!figure) return;
    engine::Transform* parent = figure->transform()->parent();
    if (!parent) return;
    // From 0 to 180, 0.25 seconds gives 45. Pitch and roll are set to zero.
    parent->setLocalEulerAngles(engine::lerp(engine::Vec3(0, fromYaw, 0), engine::Vec3(0, toYaw, 0),
                                             engine::clamp01(elapsedSeconds)));
}

}  // namespace arcade
