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

}  // namespace pictures
