#include "platform/core/spline_component.h"

#include "platform/core/transform.h"
#include "platform/math/math.h"

namespace engine {

Vec3 SplineComponent::worldPointAt(float t) const {
    const Vec3 local = path.pointAt(t);
    const Transform* t0 = transform();
    return t0 ? t0->transformPoint(local) : local;
}

Vec3 SplineComponent::worldTangentAt(float t) const {
    const Vec3 local = path.tangentAt(t);
    const Transform* t0 = transform();
    if (!t0) return local;
    // Through the full matrix, so a non-uniform scale bends the direction as it bends the path.
    return normalizeSafe(Vec3(t0->localToWorldMatrix() * Vec4(local, 0.0f)));
}

float SplineComponent::worldLength() const {
    // Measured on the world curve itself, since a non-uniform scale stretches some segments more.
    constexpr int kSteps = 256;
    float length = 0;
    Vec3 previous = worldPointAt(0.0f);
    for (int i = 1; i <= kSteps; ++i) {
        const Vec3 next = worldPointAt(static_cast<float>(i) / kSteps);
        length += distance(previous, next);
        previous = next;
    }
    return length;
}

}  // namespace engine
