/*
 * Builds rotation maps from degrees and carries a rectangle's corners through a map one by one, so
 * a turned rectangle keeps its true outline.
 */
#include "platform/ui/ui_geometry.h"

#include <cmath>

namespace engine {

Affine2 Affine2::rotation(float degrees) {
    const float r = glm::radians(degrees);
    const float c = std::cos(r), s = std::sin(r);
    // 90 degrees gives about xAxis (0, 1) and yAxis (-1, 0), so (1, 0) lands on (0, 1).
    return {{c, s}, {-s, c}, {0, 0}};
}

std::array<Vec2, 4> mapCorners(const Affine2& map, const Rect& rect) {
    return {map.apply({rect.x, rect.y}), map.apply({rect.x, rect.y + rect.height}),
            map.apply({rect.x + rect.width, rect.y + rect.height}), map.apply({rect.x + rect.width, rect.y})};
}

}  // namespace engine
