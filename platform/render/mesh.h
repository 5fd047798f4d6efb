#pragma once
// CPU meshes: triangle lists with a position, normal and texture coordinate per vertex. Triangles wind
// clockwise seen from their front side (the world is left-handed). A backend uploads a mesh once and again
// whenever `version()` moved.
//
// Primitives, all centred on the origin, sized like the usual editor shapes:
//   Box       1 x 1 x 1
//   Sphere    diameter 1
//   Capsule   diameter 1, height 2, along y
//   Cylinder  diameter 1, height 2, along y (capped)
//   Plane     10 x 10 on xz, facing +y
//   Quad      1 x 1 on xy, facing -z (toward a camera that looks along +z)
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/bounds.h"
#include "platform/math/types.h"

namespace engine {

enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Plane, Quad };

class Mesh {
  public:
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;  // one per position (empty: recalculateNormals() or flat shading by backend)
    std::vector<Vec2> uvs;      // one per position (empty: all zero)
    std::vector<Color> colors;  // one per position, multiplied with the material (empty: white)
    std::vector<uint32_t> indices;  // three per triangle

    Mesh();
    // Mark a change of the arrays (so backends upload again) and refresh the bounds.
    void markChanged();
    // Unique across every mesh of the run and bumped by markChanged(), so a backend cache keyed by it
    // never mistakes a new mesh for an old one.
    uint64_t version() const { return version_; }
    const Bounds& bounds() const { return bounds_; }
    size_t triangleCount() const { return indices.size() / 3; }
    // True when the arrays agree (normals/uvs empty or one per position, indices in range, a multiple of 3).
    bool valid() const;
    // Smooth normals from the triangles.
    void recalculateNormals();
    // Empties every array (keeping their capacity), for meshes rebuilt each frame; call markChanged() after
    // filling them again.
    void clearGeometry();

    static Mesh box(Vec3 size = {1, 1, 1});
    static Mesh sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    static Mesh capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int capRings = 8);
    static Mesh cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    static Mesh plane(float size = 10.0f, int cells = 10);
    static Mesh quad(float size = 1.0f);

    // The shared, cached primitive mesh of each type (made on first use, never changed).
    static std::shared_ptr<const Mesh> primitive(PrimitiveType type);

    // The rounded primitives (sphere, capsule, cylinder) also come coarser, for when they are small on
    // screen: level 0 is primitive(type) itself, each level after it has fewer segments round (see
    // kDetailSegments). Levels out of range give level 0; other types give primitive(type).
    static constexpr int kDetailLevels = 5;
    static constexpr int kDetailSegments[kDetailLevels] = {24, 16, 12, 8, 6};
    static std::shared_ptr<const Mesh> primitive(PrimitiveType type, int detail);
    // True, with `type` set, when `mesh` is one of the shared rounded primitives at level 0.
    static bool isRoundPrimitive(const Mesh* mesh, PrimitiveType& type);

  private:
    uint64_t version_ = 0;
    Bounds bounds_;
};

}  // namespace engine
