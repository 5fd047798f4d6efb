/*
 * Records where an object has been and turns those points into a camera-facing ribbon. sample
 * keeps points_ in time order, oldest first; buildMesh adds the object's present position and
 * rebuilds one reused mesh. Both need times from the same clock, since a point's age decides when
 * it goes and how wide and which colour the ribbon is there.
 */
#include "platform/render/trail.h"

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "platform/render/render_system.h"

namespace engine {

void Trail::onEnable() {
    points_.clear();  // no streak from where the object was before it was switched off
    Engine::current().ensureSystem<RenderSystem>().add(*this);
}

void Trail::onDisable() {
    if (Engine* e = Engine::currentOrNull())
        if (auto* r = e->system<RenderSystem>()) r->remove(*this);
}

// Old points go even while emitting is off, so the ribbon still shrinks away. Only the front needs
// checking because points are added in time order. With time 0.5, a point left at 10.0 goes once
// now passes 10.5.
void Trail::sample(double now) {
    while (!points_.empty() && now - points_.front().time > time) points_.pop_front();
    if (!emitting) return;
    const Vec3 here = transform()->position();
    if (points_.empty() || distance(points_.back().position, here) >= std::max(minVertexDistance, 1e-4f))
        points_.push_back({here, now});
}

// The returned mesh is the trail's own, so the next call changes it for everyone still holding it.
std::shared_ptr<const Mesh> Trail::buildMesh(Vec3 cameraPosition, double now) {
    // The ribbon runs from the oldest point to the object itself.
    std::vector<Point> line(points_.begin(), points_.end());
    if (emitting) {
        const Vec3 here = transform()->position();
        // Skipped when the object still stands on its last point, which would add a segment of no
        // length.
        if (line.empty() || distance(line.back().position, here) > 1e-4f) line.push_back({here, now});
    }
    if (line.size() < 2) return nullptr;
    if (!mesh_) {
        mesh_ = std::make_shared<Mesh>();
        mesh_->name = "Trail";
    }
    Mesh& m = *mesh_;
    m.clearGeometry();
    const float span = std::max(time, 1e-4f);
    for (size_t i = 0; i < line.size(); ++i) {
        // The direction at a point runs from its previous to its next neighbour, which smooths the
        // corners; at the two ends the point itself stands in for the missing one.
        const Vec3 p = line[i].position;
        const Vec3 along =
            normalizeSafe(line[std::min(i + 1, line.size() - 1)].position - line[i > 0 ? i - 1 : 0].position);
        const Vec3 toCamera = normalizeSafe(cameraPosition - p);
        Vec3 side = normalizeSafe(cross(along, toCamera));
        // Seen end-on, the ribbon runs along the line of sight and the cross product gives no
        // side.
        if (isZero(side)) side = Vec3(1, 0, 0);
        const float t =
            clamp01(static_cast<float>((now - line[i].time) / span));  // 0 at the head, 1 at the tail
        const float half = lerp(startWidth, endWidth, t) * 0.5f;
        const Color c = lerp(color, endColor, t);
        // Runs from 0 at the oldest point to 1 at the newest and is stored as the first texture
        // coordinate. At least two points are left here, so the divisor is not zero.
        const float v = static_cast<float>(i) / static_cast<float>(line.size() - 1);
        for (float s : {-1.0f, 1.0f}) {
            m.positions.push_back(p + side * (half * s));
            m.normals.push_back(toCamera);
            m.uvs.push_back({v, s < 0 ? 0.0f : 1.0f});
            m.colors.push_back(c);
        }
    }
    // Point i owns vertices 2i and 2i + 1, so each segment joins four neighbours: for i = 1 they
    // are 2, 3, 5 and 4, split into triangles 2 3 5 and 2 5 4.
    for (uint32_t i = 0; i + 1 < line.size(); ++i) {
        const uint32_t a = 2 * i, b = a + 1, c = a + 3, d = a + 2;
        // Wind each triangle to face the camera (see mesh.h).
        for (auto [x, y, z] : {std::tuple{a, b, c}, std::tuple{a, c, d}}) {
            const Vec3 face = cross(m.positions[y] - m.positions[x], m.positions[z] - m.positions[x]);
            if (dot(face, m.normals[x]) < 0) std::swap(y, z);
            m.indices.insert(m.indices.end(), {x, y, z});
        }
    }
    m.markChanged();
    return mesh_;
}

}  // namespace engine
