#include "platform/render/draw_batches.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/math/math.h"

namespace engine {
namespace {

constexpr float kOutlineTolerancePixels = 0.33f;

// The on-screen radius, in pixels, of the round part of a rounded primitive placed by `model` (its unit
// mesh is 0.5 round; the largest scale bounds every curve of it), or a negative value when its centre is at
// or behind the eye.
float roundRadiusPixels(PrimitiveType type, const Mat4& model, const DetailView& view) {
    auto squared = [&](int axis) { return glm::dot(Vec3(model[axis]), Vec3(model[axis])); };
    // A cylinder's caps are flat: only its round side counts.
    const float scale2 = type == PrimitiveType::Cylinder ? std::max(squared(0), squared(2))
                                                         : std::max({squared(0), squared(1), squared(2)});
    // The clip w of the item's centre: the last row of the view-projection times its position.
    const Mat4& m = view.viewProjection;
    const Vec4 at = model[3];
    const float w = m[0][3] * at.x + m[1][3] * at.y + m[2][3] * at.z + m[3][3] * at.w;
    if (w <= 1e-4f) return -1;
    return 0.5f * std::sqrt(scale2) * view.pixelsPerUnit / w;
}

void countItems(const std::vector<DrawItem>& items, const DetailView& view, bool keepOrder,
                DrawCounts& counts) {
    const Material* look = nullptr;
    const Texture* texture = nullptr;
    thread_local std::vector<size_t> order;  // kept between frames so counting allocates nothing
    thread_local std::vector<BatchDraw> draws;
    for (size_t i = 0; i < items.size();) {
        const size_t end = batchEnd(items, i);
        const DrawItem& first = items[i];
        if (!look || !sameLook(*look, *first.material)) ++counts.stateChanges;
        if (first.texture.get() != texture) ++counts.stateChanges;
        look = first.material.get();
        texture = first.texture.get();
        order.clear();
        draws.clear();
        splitBatch(items, i, end, view, keepOrder, order, draws);
        for (const BatchDraw& draw : draws) {
            ++counts.drawCalls;
            counts.triangles += static_cast<int>(draw.count * draw.mesh->triangleCount());
        }
        counts.instances += static_cast<int>(end - i);
        i = end;
    }
}

}  // namespace

DetailView DetailView::of(const CameraPass& pass, int heightPixels) {
    return {pass.projection * pass.view,
            std::abs(pass.projection[1][1]) * 0.5f * static_cast<float>(heightPixels)};
}

int detailLevel(const DrawItem& item, const DetailView& view) {
    PrimitiveType type;
    if (view.pixelsPerUnit <= 0 || !Mesh::isRoundPrimitive(item.mesh.get(), type)) return 0;
    const float radius = roundRadiusPixels(type, item.model, view);
    if (radius < 0) return 0;
    // A circle drawn with n straight segments strays from it by r (1 - cos(pi / n)) at each segment's middle,
    // so each level serves radii up to tolerance / (1 - cos(pi / n)).
    static const auto largestRadius = [] {
        std::array<float, Mesh::kDetailLevels> r{};
        for (int level = 0; level < Mesh::kDetailLevels; ++level)
            r[level] = kOutlineTolerancePixels /
                       (1.0f - std::cos(kPi / static_cast<float>(Mesh::kDetailSegments[level])));
        return r;
    }();
    for (int level = Mesh::kDetailLevels - 1; level > 0; --level)
        if (radius <= largestRadius[level]) return level;
    return 0;
}

void splitBatch(const std::vector<DrawItem>& items, size_t begin, size_t end, const DetailView& view,
                bool keepOrder, std::vector<size_t>& order, std::vector<BatchDraw>& draws) {
    const size_t start = order.size();
    PrimitiveType type;
    if (!Mesh::isRoundPrimitive(items[begin].mesh.get(), type)) {
        for (size_t i = begin; i < end; ++i) order.push_back(i);
        draws.push_back({items[begin].mesh, start, end - begin});
        return;
    }
    thread_local std::vector<uint8_t>
        levels;  // each item's, kept between calls so counting allocates nothing
    levels.clear();
    size_t perLevel[Mesh::kDetailLevels] = {};
    int finest = Mesh::kDetailLevels - 1, coarsest = 0;
    for (size_t i = begin; i < end; ++i) {
        const int level = detailLevel(items[i], view);
        levels.push_back(static_cast<uint8_t>(level));
        ++perLevel[level];
        finest = std::min(finest, level);
        coarsest = std::max(coarsest, level);
    }
    order.resize(start + (end - begin));
    if (keepOrder || finest == coarsest) {
        for (size_t i = begin; i < end; ++i) order[start + (i - begin)] = i;
        draws.push_back({Mesh::primitive(type, finest), start, end - begin});
        return;
    }
    // Solid items: one draw per level, the items of each in their order.
    size_t next[Mesh::kDetailLevels] = {};
    for (size_t at = start, level = static_cast<size_t>(finest); level <= static_cast<size_t>(coarsest);
         ++level) {
        next[level] = at;
        if (perLevel[level])
            draws.push_back({Mesh::primitive(type, static_cast<int>(level)), at, perLevel[level]});
        at += perLevel[level];
    }
    for (size_t i = begin; i < end; ++i) order[next[levels[i - begin]]++] = i;
}

bool uiSharesAtlas(const Texture& texture) {
    return texture.width() <= 512 && texture.height() <= 256 && texture.wrap() == TextureWrap::Clamp &&
           texture.filter() == FilterMode::Bilinear;
}

bool uiDrawnTogether(const UiDrawList::Command& previous, const UiDrawList::Command& next) {
    auto packed = [](const UiDrawList::Command& c) { return !c.texture || uiSharesAtlas(*c.texture); };
    if (previous.clipped != next.clipped) return false;
    if (next.clipped && (previous.clip.min != next.clip.min || previous.clip.max != next.clip.max))
        return false;
    return packed(previous) && packed(next);
}

bool sameLook(const Material& a, const Material& b) {
    return a.transparent == b.transparent && a.unlit == b.unlit && a.twoSided == b.twoSided;
}

bool drawnTogether(const DrawItem& a, const DrawItem& b) {
    return a.mesh == b.mesh && a.texture == b.texture && sameLook(*a.material, *b.material);
}

size_t batchEnd(const std::vector<DrawItem>& items, size_t begin) {
    size_t end = begin + 1;
    while (end < items.size() && drawnTogether(items[begin], items[end])) ++end;
    return end;
}

DrawCounts countDraws(const RenderFrame& frame, const UiDrawList& ui) {
    DrawCounts counts;
    for (const CameraPass& pass : frame.passes) {
        const DetailView view = DetailView::of(pass, frame.height);
        ++counts.programChanges;  // the scene's program
        countItems(pass.opaque, view, false, counts);
        if (pass.clearsColor && pass.atmosphere.sky) {
            ++counts.drawCalls;
            counts.programChanges += 2;  // to the sky's program and back
        }
        countItems(pass.transparent, view, true, counts);
    }
    if (!ui.empty()) ++counts.programChanges;
    const UiDrawList::Command* previous = nullptr;
    for (const auto& c : ui.commands()) {
        if (previous && uiDrawnTogether(*previous, c)) {
            previous = &c;
            continue;
        }
        // A new run binds its texture and sets (or clears) its clip.
        ++counts.stateChanges;
        if (c.clipped || (previous && previous->clipped)) ++counts.stateChanges;
        ++counts.drawCalls;
        ++counts.uiDrawCalls;
        previous = &c;
    }
    counts.triangles += static_cast<int>(ui.triangleCount());
    return counts;
}

}  // namespace engine
