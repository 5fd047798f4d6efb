#pragma once
// Imposter's pictures, drawn in code once per run: the arrow that points to the nearest figure, the floor's
// tiles, the figure beside the count and the warning badge over a figure whose bite comes for the player.
#include <memory>

namespace engine {
class Texture;
}

// A wide arrow head pointing to the top of the picture, on a clear ground.
std::shared_ptr<engine::Texture> ImposterArrowPicture();
// A checker of `tiles` x `tiles` squares in two shades of the floor.
std::shared_ptr<engine::Texture> ImposterFloorPicture(int tiles);
// A small figure with its visor, for the count of figures left.
std::shared_ptr<engine::Texture> ImposterFigurePicture();
// A red round badge with a white exclamation mark, on a clear ground.
std::shared_ptr<engine::Texture> ImposterWarningPicture();
