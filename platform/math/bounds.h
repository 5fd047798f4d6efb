#pragma once
// Axis-aligned boxes, shared by meshes (their extent), colliders (their box) and culling.
#include "platform/math/types.h"

namespace engine {

// An axis-aligned box.
struct Bounds {
    Vec3 center{0, 0, 0};
    Vec3 extents{0, 0, 0};  // half the size

    static Bounds fromMinMax(Vec3 min, Vec3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    bool contains(Vec3 p) const;
    // Grows to take in `p` / `other`.
    void encapsulate(Vec3 p);
    void encapsulate(const Bounds& other);
    // The box around this box carried by `matrix` (e.g. an object's local-to-world matrix).
    Bounds transformed(const Mat4& matrix) const;
};

}  // namespace engine
