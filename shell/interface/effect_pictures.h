#pragma once
// Pictures for particle effects: soft round shapes, so a burst reads as fire and smoke, not flat squares.
#include <memory>

namespace engine {
class Texture;
}

namespace pictures {

std::shared_ptr<engine::Texture> Puff();  // a white ball of smoke, solid in the middle, soft at the rim

}  // namespace pictures
