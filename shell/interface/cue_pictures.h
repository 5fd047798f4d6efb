#pragma once
// Shapes that carry a cue beside its colour, for players who tell red and green apart badly: white on
// whatever they are laid over, so the shape alone tells the state.
#include <memory>

namespace engine {
class Texture;
}

namespace pictures {

std::shared_ptr<engine::Texture> GoCue();       // an arrow pointing ahead: "move"
std::shared_ptr<engine::Texture> StopCue();     // an octagon with a bar: "stand still"
std::shared_ptr<engine::Texture> StripesCue();  // diagonal stripes: the best zone of a bar
std::shared_ptr<engine::Texture> DotsCue();     // a grid of dots: the next best zone
// The sign of lamp `number` (1 a triangle, 2 a square, 3 a circle; null for any other): a lamp and the marks
// it fills share it, so the order reads without its colour.
std::shared_ptr<engine::Texture> LampSignCue(int number);
// Dark cracks spreading from the middle, on clear: over a block about to give way.
std::shared_ptr<engine::Texture> CracksCue();
// Chevrons pointing ahead on white: multiplied over a lit panel, it shows the way without its colour.
std::shared_ptr<engine::Texture> PathCue();

}  // namespace pictures
