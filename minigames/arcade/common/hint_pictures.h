#pragma once
// The pictures of the arcade games' start hints, drawn in code once per run.
#include <memory>

namespace engine {
class Texture;
}

namespace arcade {

// A fingertip: a white disc in a ring, on a clear ground.
std::shared_ptr<engine::Texture> FingertipPicture();

}  // namespace arcade
