#pragma once
// The arcade player figure's turn between the audience (the camera before the start and after a win) and the
// game in front of it. What turns is the parent of the figure's object, so the figure's own animation is
// left alone.
namespace engine {
class Animator;
}

namespace arcade {

inline constexpr float kFigureFacingAudience = 0.0f;  // yaw in degrees
inline constexpr float kFigureFacingGame = 180.0f;

// Sets the parent's local Euler angles to (0, yaw, 0), yaw eased linearly from `fromYaw` to `toYaw` by
// t = `elapsedSeconds` clamped to [0, 1]: the turn takes one second from the start of the step. Nothing
// happens without a figure or a parent.
void TurnFigure(engine::Animator* figure, float fromYaw, float toYaw, float elapsedSeconds);

}  // namespace arcade
