/*
 * Builds the primitive shapes and keeps mesh data consistent. The shape functions fill positions,
 * normals, texture coordinates and indices through shared helpers, then pass through finished,
 * which fixes the winding, computes the bounds and takes a new version. The primitive overloads
 * build each shape on first request and hand out the same shared mesh from then on.
 * isRoundPrimitive relies on those stable addresses to recognise a sphere, capsule or cylinder.
 */
#include "platform/render/mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/math/math.h"

namespace engine {
namespace {

// One counter for all meshes, so a version taken by one mesh is not handed to another. It is
// atomic, so meshes changed on different threads still get different numbers, and it starts at 1,
// which leaves 0 unused.
std::atomic<uint64_t> g_nextVersion{1};

uint64_t freshVersion() {
    return g_nextVersion.fetch_add(1);
}

// Primitives are built with outward normals; this puts every triangle in the house winding (clockwise
// seen from the front, which in the left-handed world means cross(b - a, c - a) points along the normal).
void orientTriangles(Mesh& m) {
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
        const Vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        // Only the sign of the dot product matters, so the sum needs no normalising. Every vertex
        // must have a normal by now.
        const Vec3 normal = m.normals[a] + m.normals[b] + m.normals[c];
        // Swapping two indices reverses the winding. A triangle with no area gives 0 and is left
        // alone.
        if (glm::dot(face, normal) < 0) std::swap(m.indices[i + 1], m.indices[i + 2]);
    }
}

// The corners must go round the quad in order, since it is split along the diagonal from a to c.
// Either direction will do, because finished turns the triangles the right way afterwards.
void addGridQuad(Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

Mesh finished(Mesh m, const char* name) {
    m.name = name;
    orientTriangles(m);
    m.markChanged();
    return m;
}

// Rows of a surface of revolution about y: each row is a ring of (segments + 1) vertices (the seam is
// doubled so texture coordinates wrap), given by its radius, height, normal tilt and v.
struct Row {
    // normalY and normalRadial are the normal's parts along y and away from the axis: 0 and 1 on a
    // cylinder's side, 1 and 0 at a sphere's top.
    float radius, y, normalY, normalRadial, v;
};

// Appends to whatever the mesh already holds, with indices counted from `first`, so a shape can be
// put together from several parts. Rows go in order along the axis, and each is joined to the next
// by a band of quads.
void addRevolution(Mesh& m, const std::vector<Row>& rows, int segments) {
    const uint32_t first = static_cast<uint32_t>(m.positions.size());
    for (const Row& row : rows) {
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / segments;
            const float phi = u * 2.0f * kPi;
            const float cx = std::cos(phi), cz = std::sin(phi);
            m.positions.push_back({row.radius * cx, row.y, row.radius * cz});
            m.normals.push_back(
                glm::normalize(Vec3(row.normalRadial * cx, row.normalY, row.normalRadial * cz)));
            m.uvs.push_back({u, row.v});
        }
    }
    const uint32_t stride = static_cast<uint32_t>(segments + 1);
    for (uint32_t r = 0; r + 1 < rows.size(); ++r) {
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            // a and b are neighbours on this ring, d and c the vertices at the same angles on the
            // next. With 8 segments the stride is 9, so row 1, segment 2 of a mesh that began
            // empty gives a = 11, b = 12, c = 21, d = 20.
            const uint32_t a = first + r * stride + s, b = a + 1, c = a + stride + 1, d = a + stride;
            // Skip the zero-area triangles at a pole.
            if (rows[r].radius > 0) m.indices.insert(m.indices.end(), {a, b, c});
            if (rows[r + 1].radius > 0) m.indices.insert(m.indices.end(), {a, c, d});
        }
    }
}

// A flat disc at height y facing up (+1) or down (-1).
void addCap(Mesh& m, float radius, float y, float facing, int segments) {
    // The cap gets its own rim vertices instead of sharing the side's, because their normals point
    // along y; sharing them would shade the sharp edge as if it were rounded.
    const uint32_t centre = static_cast<uint32_t>(m.positions.size());
    m.positions.push_back({0, y, 0});
    m.normals.push_back({0, facing, 0});
    m.uvs.push_back({0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
        const float phi = static_cast<float>(s) / segments * 2.0f * kPi;
        const float cx = std::cos(phi), cz = std::sin(phi);
        m.positions.push_back({radius * cx, y, radius * cz});
        m.normals.push_back({0, facing, 0});
        m.uvs.push_back({0.5f + 0.5f * cx, 0.5f + 0.5f * cz});
    }
    // A fan around the centre. The rim has segments + 1 vertices, so the last triangle ends on the
    // doubled first one and needs no wrapping index.
    for (int s = 0; s < segments; ++s)
        m.indices.insert(m.indices.end(), {centre, centre + 1 + s, centre + 2 + s});
}

}  // namespace

// Even an empty mesh has a version of its own from the start.
Mesh::Mesh() : version_(freshVersion()) {}

// Leaves the bounds and the version as they were; they catch up at the next markChanged.
void Mesh::clearGeometry() {
    positions.clear();
    normals.clear();
    uvs.clear();
    colors.clear();
    indices.clear();
}

// Has to follow any direct edit of the geometry: the bounds are computed only here, and the new
// version is what shows that the data moved on. A mesh without positions gets default bounds.
void Mesh::markChanged() {
    version_ = freshVersion();
    if (positions.empty()) {
        bounds_ = {};
        return;
    }
    Vec3 lo = positions.front(), hi = positions.front();
    for (const Vec3& p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    bounds_ = Bounds::fromMinMax(lo, hi);
}

// Normals, texture coordinates and colours may each be missing, but when present need one entry
// per position. The indices must form whole triangles and stay in range, so a mesh with indices
// but no positions fails, while a wholly empty one passes.
bool Mesh::valid() const {
    const size_t n = positions.size();
    if (!normals.empty() && normals.size() != n) return false;
    if (!uvs.empty() && uvs.size() != n) return false;
    if (!colors.empty() && colors.size() != n) return false;
    if (indices.size() % 3 != 0) return false;
    return std::all_of(indices.begin(), indices.end(), [n](uint32_t i) { return i < n; });
}

// Rebuilds smooth normals from the triangles, whose winding decides which way they point. Vertices
// doubled at the same place are not merged, so hard edges and texture seams stay split.
void Mesh::recalculateNormals() {
    normals.assign(positions.size(), Vec3(0));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // A triangle with an index out of range is skipped rather than read past the end of the
        // array.
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        const Vec3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        // The cross product is left at its full length, twice the triangle's area, so large faces
        // weigh more in the average.
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    // A vertex that no triangle uses, or whose faces cancel out, has no direction to normalise and
    // gets straight up instead.
    for (Vec3& n : normals) n = isZero(n) ? Vec3(0, 1, 0) : glm::normalize(n);
    markChanged();
}

// Each face has four vertices of its own, 24 in all, so that normals stay flat and each side
// carries the whole texture.
Mesh Mesh::box(Vec3 size) {
    Mesh m;
    const Vec3 h = size * 0.5f;
    // Each face: its normal and two axes spanning it.
    const Vec3 faces[6][3] = {{{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                              {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
                              {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}};
    for (const auto& f : faces) {
        const uint32_t first = static_cast<uint32_t>(m.positions.size());
        const Vec2 corners[4] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
        for (const Vec2& c : corners) {
            // The corner is found on a cube reaching from -1 to 1, then scaled by the half size.
            // For a size of (2, 4, 6), the first corner of the +x face is (1, -1, -1) * (1, 2, 3)
            // = (1, -2, -3).
            m.positions.push_back((f[0] + f[1] * c.x + f[2] * c.y) * h);
            m.normals.push_back(f[0]);
            m.uvs.push_back({(c.x + 1) * 0.5f, (c.y + 1) * 0.5f});
        }
        addGridQuad(m, first, first + 1, first + 2, first + 3);
    }
    return finished(std::move(m), "Box");
}

Mesh Mesh::sphere(float radius, int segments, int rings) {
    // Fewer than 3 segments or 2 rings would enclose no volume, so smaller requests are raised.
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    std::vector<Row> rows;
    for (int r = 0; r <= rings; ++r) {
        const float theta = static_cast<float>(r) / rings * kPi;  // 0 at the top
        // The poles are set to exactly 0 because the sine of a rounded pi is not quite 0, and
        // addRevolution skips pole triangles only where the radius is not above 0.
        const float s = r == 0 || r == rings ? 0.0f : std::sin(theta);
        rows.push_back(
            {radius * s, radius * std::cos(theta), std::cos(theta), s, 1.0f - static_cast<float>(r) / rings});
    }
    Mesh m;
    addRevolution(m, rows, segments);
    return finished(std::move(m), "Sphere");
}

// `height` is the full height with both caps. A radius of 0.5 and a height of 2 leave 0.5 for each
// half of the straight part; a height below twice the radius leaves none, and the result is a
// sphere of that radius.
Mesh Mesh::capsule(float radius, float height, int segments, int capRings) {
    segments = std::max(3, segments);
    capRings = std::max(1, capRings);
    const float half = std::max(height * 0.5f - radius, 0.0f);  // half the straight part
    const float total = 2 * (half + radius);
    std::vector<Row> rows;
    // The top cap from the pole to the equator, then the bottom cap from its equator to the pole; the
    // straight part is the band between the two equators.
    for (int r = 0; r <= 2 * capRings + 1; ++r) {
        // The equator comes twice, once for each cap. With 2 cap rings, r runs from 0 to 5 and k
        // is 0, 1, 2, 2, 3, 4.
        const bool top = r <= capRings;
        const int k = top ? r : r - 1;
        const float theta = static_cast<float>(k) / (2 * capRings) * kPi;
        const float s = k == 0 || k == 2 * capRings ? 0.0f : std::sin(theta);
        const float y = radius * std::cos(theta) + (top ? half : -half);
        // v follows the real height, so the texture is not squeezed on the straight part: at
        // radius 0.5 and height 2, the upper equator is at y = 0.5 and gets (0.5 + 1) / 2 = 0.75.
        rows.push_back({radius * s, y, std::cos(theta), s, (y + half + radius) / total});
    }
    Mesh m;
    addRevolution(m, rows, segments);
    return finished(std::move(m), "Capsule");
}

Mesh Mesh::cylinder(float radius, float height, int segments) {
    segments = std::max(3, segments);
    const float h = height * 0.5f;
    Mesh m;
    // Two rows are enough for the straight side, with normals pointing purely outward; the caps
    // close the ends.
    addRevolution(m, {{radius, h, 0, 1, 1}, {radius, -h, 0, 1, 0}}, segments);
    addCap(m, radius, h, 1, segments);
    addCap(m, radius, -h, -1, segments);
    return finished(std::move(m), "Cylinder");
}

// Lies flat at y = 0, centred on the origin and facing up. A size of 10 with 2 cells gives 9
// vertices, at -5, 0 and 5 along x and z.
Mesh Mesh::plane(float size, int cells) {
    cells = std::max(1, cells);
    Mesh m;
    const uint32_t stride = static_cast<uint32_t>(cells + 1);
    for (int z = 0; z <= cells; ++z) {
        for (int x = 0; x <= cells; ++x) {
            const float u = static_cast<float>(x) / cells, v = static_cast<float>(z) / cells;
            m.positions.push_back({(u - 0.5f) * size, 0, (v - 0.5f) * size});
            m.normals.push_back({0, 1, 0});
            m.uvs.push_back({u, v});
        }
    }
    for (uint32_t z = 0; z < static_cast<uint32_t>(cells); ++z)
        for (uint32_t x = 0; x < static_cast<uint32_t>(cells); ++x)
            addGridQuad(m, z * stride + x, (z + 1) * stride + x, (z + 1) * stride + x + 1,
                        z * stride + x + 1);
    return finished(std::move(m), "Plane");
}

// Stands upright in the xy plane and faces -z, with a single normal for all four corners.
Mesh Mesh::quad(float size) {
    Mesh m;
    const float h = size * 0.5f;
    m.positions = {{-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}};
    m.normals.assign(4, Vec3(0, 0, -1));
    m.uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    addGridQuad(m, 0, 1, 2, 3);
    return finished(std::move(m), "Quad");
}

// Every caller gets the same mesh, hence the const. A value outside the enum falls back to the
// box.
std::shared_ptr<const Mesh> Mesh::primitive(PrimitiveType type) {
    static std::shared_ptr<const Mesh> cache[6];
    const int i = static_cast<int>(type);
    if (i < 0 || i >= 6) return primitive(PrimitiveType::Box);
    if (!cache[i]) {
        switch (type) {
            case PrimitiveType::Box:
                cache[i] = std::make_shared<const Mesh>(box());
                break;
            case PrimitiveType::Sphere:
            case PrimitiveType::Capsule:
            case PrimitiveType::Cylinder:
                // Round shapes come from the other overload's cache, so asking with or without
                // detail 0 gives the same address, which isRoundPrimitive needs.
                cache[i] = primitive(type, 0);
                break;
            case PrimitiveType::Plane:
                cache[i] = std::make_shared<const Mesh>(plane());
                break;
            case PrimitiveType::Quad:
                cache[i] = std::make_shared<const Mesh>(quad());
                break;
        }
    }
    return cache[i];
}

std::shared_ptr<const Mesh> Mesh::primitive(PrimitiveType type, int detail) {
    constexpr int kRound = 3;  // sphere, capsule, cylinder
    static std::shared_ptr<const Mesh> cache[kRound][kDetailLevels];
    const int kind = type == PrimitiveType::Sphere     ? 0
                     : type == PrimitiveType::Capsule  ? 1
                     : type == PrimitiveType::Cylinder ? 2
                                                       : -1;
    // Shapes without detail levels go back to the overload above, which builds them itself, so the
    // two never call each other in a circle.
    if (kind < 0) return primitive(type);
    // A level outside the table is treated as level 0.
    if (detail < 0 || detail >= kDetailLevels) detail = 0;
    std::shared_ptr<const Mesh>& mesh = cache[kind][detail];
    if (!mesh) {
        // Rings keep the full mesh's proportions: about two thirds of the segments from pole to pole, an
        // even number so that one row lies on the equator.
        const int segments = kDetailSegments[detail];
        switch (kind) {
            case 0:
                // With 32 segments, 32 * 2 / 3 is 21 in whole numbers, and (21 + 1) / 2 * 2 gives
                // 22 rings.
                mesh = std::make_shared<const Mesh>(sphere(0.5f, segments, (segments * 2 / 3 + 1) / 2 * 2));
                break;
            case 1:
                mesh = std::make_shared<const Mesh>(capsule(0.5f, 2.0f, segments, segments / 3));
                break;
            default:
                mesh = std::make_shared<const Mesh>(cylinder(0.5f, 2.0f, segments));
                break;
        }
    }
    return mesh;
}

// Compares addresses, so only the shared detail 0 meshes count: a copy, another detail level or a
// null pointer gives false and leaves `type` untouched. The static caches hold the meshes, which
// keeps the bare pointers here valid.
bool Mesh::isRoundPrimitive(const Mesh* mesh, PrimitiveType& type) {
    // Asked for every item of every frame: the three meshes' addresses, looked up once.
    static const Mesh* const round[3] = {primitive(PrimitiveType::Sphere).get(),
                                         primitive(PrimitiveType::Capsule).get(),
                                         primitive(PrimitiveType::Cylinder).get()};
    static constexpr PrimitiveType types[3] = {PrimitiveType::Sphere, PrimitiveType::Capsule,
                                               PrimitiveType::Cylinder};
    for (int i = 0; i < 3; ++i) {
        if (round[i] == mesh) {
            type = types[i];
            return true;
        }
    }
    return false;
}

}  // namespace engine
