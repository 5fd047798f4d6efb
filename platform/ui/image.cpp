#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

#include "platform/render/ui_draw.h"

namespace engine {
namespace {

// Adds the two triangles of an upright rectangle (positions and uvs from min to max).
void addRect(ImageGeometry& g, Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1) {
    // Corners run bottom-left, top-left, top-right, bottom-right; the two triangles share the
    // diagonal from p0 to p1.
    const Vec2 ps[4] = {p0, {p0.x, p1.y}, p1, {p1.x, p0.y}};
    const Vec2 us[4] = {uv0, {uv0.x, uv1.y}, uv1, {uv1.x, uv0.y}};
    for (int i : {0, 1, 2, 0, 2, 3}) {
        g.positions.push_back(ps[i]);
        g.uvs.push_back(us[i]);
    }
}

// The point where a ray from the centre of the square [-1, 1]^2 at `degrees` leaves it.
Vec2 squareEdgePoint(float degrees) {
    const float r = glm::radians(degrees);
    const Vec2 d(std::cos(r), std::sin(r));
    // Dividing by the larger component puts it at 1 or -1: 45 degrees gives (0.707, 0.707) / 0.707
    // = (1, 1), a corner.
    return d / std::max(std::abs(d.x), std::abs(d.y));
}

// One axis of a sliced image: where the two corners end, in units and in uvs. Corners that together are
// longer than the axis are cut where they meet, each keeping its share, the picture in them unscaled.
void sliceAxis(float p0, float p1, float uv0, float uv1, float lo, float hi, float loUv, float hiUv,
               float cuts[4], float uvCuts[4]) {
    const float size = p1 - p0;
    if (lo + hi > size && lo + hi > 0) {
        const float keep = size / (lo + hi);
        loUv *= keep;
        hiUv *= keep;
        lo *= keep;
        hi *= keep;
    }
    cuts[0] = p0, cuts[1] = p0 + lo, cuts[2] = p1 - hi, cuts[3] = p1;
    uvCuts[0] = uv0, uvCuts[1] = uv0 + loUv, uvCuts[2] = uv1 - hiUv, uvCuts[3] = uv1;
}

// The nine rectangles of a sliced image, each axis cut at its two corners.
void addSliced(ImageGeometry& g, Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, Vec4 borderUnits, Vec4 borderUv) {
    float xs[4], ys[4], us[4], vs[4];
    sliceAxis(p0.x, p1.x, uv0.x, uv1.x, borderUnits.x, borderUnits.z, borderUv.x, borderUv.z, xs, us);
    sliceAxis(p0.y, p1.y, uv0.y, uv1.y, borderUnits.y, borderUnits.w, borderUv.y, borderUv.w, ys, vs);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
            addRect(g, {xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}, {us[col], vs[row]},
                    {us[col + 1], vs[row + 1]});
        }
}

}  // namespace

void Image::setTexture(std::shared_ptr<Texture> texture) {
    sprite = Sprite::fromTexture(std::move(texture));
    if (type == ImageType::Sliced) type = ImageType::Simple;  // the slices were cut for the old picture
}

void Image::setSlicedTexture(std::shared_ptr<Texture> texture, Vec4 border, float pixelsPerUnit) {
    setTexture(std::move(texture));
    type = ImageType::Sliced;
    sliceBorder = glm::max(border, Vec4(0));
    slicePixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 1.0f;
}

// Sums half the cross product of two edges per triangle. The absolute value makes the winding
// irrelevant, and overlapping triangles would count twice.
float ImageGeometry::area() const {
    float sum = 0;
    for (size_t i = 0; i + 2 < positions.size(); i += 3) {
        const Vec2 a = positions[i + 1] - positions[i], b = positions[i + 2] - positions[i];
        sum += std::abs(a.x * b.y - a.y * b.x) * 0.5f;
    }
    return sum;
}

ImageGeometry Image::geometry(const Rect& rect) const {
    ImageGeometry g;
    const Vec4 uv = sprite.uv();
    const Vec2 uv0(uv.x, uv.y), uv1(uv.z, uv.w);
    if (type == ImageType::Sliced) {
        const Vec4 px = sprite.pixelRect();
        const Vec2 uvPerPixel = px.z > 0 && px.w > 0 ? (uv1 - uv0) / Vec2(px.z, px.w) : Vec2(0);
        const Vec4 borderUv = sliceBorder * Vec4(uvPerPixel, uvPerPixel);
        const float ppu = slicePixelsPerUnit > 0 ? slicePixelsPerUnit : 1.0f;
        addSliced(g, rect.min(), rect.max(), uv0, uv1, sliceBorder / ppu, borderUv);
        return g;
    }
    const float amount = type == ImageType::Simple
                             ? 1.0f
                             : (std::isnan(fillAmount) ? 0.0f : std::clamp(fillAmount, 0.0f, 1.0f));
    if (amount <= 0.0f) return g;
    const Vec2 p0 = rect.min(), p1 = rect.max();
    if (type == ImageType::Simple || amount >= 1.0f) {
        addRect(g, p0, p1, uv0, uv1);
        return g;
    }
    switch (fillMethod) {
        case FillMethod::Horizontal:
        case FillMethod::Vertical: {
            const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
            const bool fromEnd = fillOrigin == (axis == 0 ? FillOrigin::Right : FillOrigin::Top);
            Vec2 a = p0, b = p1, ua = uv0, ub = uv1;
            if (fromEnd) {
                a[axis] = glm::mix(p1[axis], p0[axis], amount);
                ua[axis] = glm::mix(uv1[axis], uv0[axis], amount);
            } else {
                b[axis] = glm::mix(p0[axis], p1[axis], amount);
                ub[axis] = glm::mix(uv0[axis], uv1[axis], amount);
            }
            addRect(g, a, b, ua, ub);
            return g;
        }
        case FillMethod::Radial360: {
            // A fan in the unit square from the top centre, through each corner passed, to the end angle;
            // mapped onto the rectangle so a quarter fill always ends at the middle of a side.
            const float turn = fillClockwise ? -360.0f : 360.0f;
            std::vector<Vec2> edge{{0, 1}};
            for (float corner = 0.125f; corner < amount; corner += 0.25f)
                edge.push_back(squareEdgePoint(90 + turn * corner));
            edge.push_back(squareEdgePoint(90 + turn * amount));
            const Vec2 centre = rect.center(), half = rect.size() * 0.5f;
            auto emit = [&](Vec2 q) {
                g.positions.push_back(centre + q * half);
                g.uvs.push_back(glm::mix(uv0, uv1, (q + Vec2(1)) * 0.5f));
            };
            for (size_t i = 0; i + 1 < edge.size(); ++i) {
                emit({0, 0});
                emit(edge[i]);
                emit(edge[i + 1]);
            }
            return g;
        }
    }
    return g;
}

void Image::paint(UiDrawList& list, const UiPaintContext& context) {
    const Color c = tinted(color, context.tint);
    if (c.a <= 0.0f) return;
    const Rect& rect = context.placement.rect;
    // Negated so that a NaN size is skipped too.
    if (!(rect.width > 0 && rect.height > 0)) return;
    if (type == ImageType::Simple) {
        UiQuad q;
        const auto corners = mapCorners(context.placement.toScreen, rect);
        std::copy(corners.begin(), corners.end(), q.corners);
        q.color = c;
        q.texture = sprite.texture;
        q.uv = sprite.uv();
        q.sortKey = context.sortKey;
        list.add(q);
        return;
    }
    ImageGeometry g = geometry(rect);
    if (g.positions.empty()) return;
    UiTriangles t;
    t.positions.reserve(g.positions.size());
    for (const Vec2& p : g.positions) t.positions.push_back(context.placement.toScreen.apply(p));
    t.uvs = std::move(g.uvs);
    t.color = c;
    t.texture = sprite.texture;
    t.sortKey = context.sortKey;
    list.add(t);
}

}  // namespace engine
