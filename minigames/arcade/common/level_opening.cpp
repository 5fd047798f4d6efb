/*
 * Turns the figure toward the game and tells when the opening step is over.
 */
#include "minigames/arcade/common/level_opening.h"

#include "minigames/arcade/common/figure_turn.h"

namespace arcade {

bool UpdateMoveCamera(float counter, const LevelCast& cast) {
    // With a 1 s step and 0.25 s left, 0.75 s have passed: yaw 135.
    TurnFigure(cast.player, kFigureFacingAudience, kFigureFacingGame, cast.stepSeconds - counter);
    return counter <= 0;
}

}  // namespace arcade
