/*
 * Point tests, growth and transformation of axis-aligned boxes kept as a centre and half sizes.
 */
#include "platform/math/bounds.h"

#include <glm/glm.hpp>

namespace engine {

bool Bounds::contains(Vec3 p) const {
    const Vec3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

void Bounds::encapsulate(Vec3 p) {
    *this = fromMinMax(glm::min(min(), p), glm::max(max(), p));
}

void Bounds::encapsulate(const Bounds& other) {
    *this = fromMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

Bounds Bounds::transformed(const Mat4& m) const {
    const Vec3 c = Vec3(m * Vec4(center, 1.0f));
    const glm::mat3 r(m);
    // Absolute axes add up how far each half size reaches: (2, 1, 1) turned 90 degrees about z
    // becomes (1, 2, 1).
    const glm::mat3 a(glm::abs(r[0]), glm::abs(r[1]), glm::abs(r[2]));
    return {c, a * extents};
}

}  // namespace engine
