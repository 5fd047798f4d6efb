#include "platform/render/draw_batches.h"

#include <algorithm>
#include <cmath>

#include "platform/math/math.h"

namespace engine {
namespace {

constexpr float kOutlineTolerancePixels = 0.33f;

// The on-screen radius, in pixels, of the round part of a rounded primitive placed by `model` (its unit
// mesh is 0.5 round; the largest scale bounds every curve of it), or a negative value when its centre is at
// or behind the eye.
float roundRadiusPixels(PrimitiveType type, const Mat4& model, const DetailView& view) {
    const float sx = glm::length(Vec3(model[0])), sy = glm::length(Vec3(model[1])),
                sz = glm::length(Vec3(model[2]));
    // A cylinder's caps are flat: only its round side counts.
    const float scale = type == PrimitiveType::Cylinder ? std::max(sx, sz) : std::max({sx, sy, sz});
    const float w = (view.viewProjection * model[3]).w;
    if (w <= 1e-4f) return -1;
    return 0.5f * scale * view.pixelsPerUnit / w;
}

void countItems(const std::vector<DrawItem>& items, const DetailView& view, bool keepOrder,
                DrawCounts& counts) {
    const Material* look = nullptr;
    const Texture* texture = nullptr;
    std::vector<size_t> order;
    std::vector<BatchDraw> draws;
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
    // A circle drawn with n straight segments strays from it by r (1 - cos(pi / n)) at each segment's middle.
    for (int level = Mesh::kDetailLevels - 1; level > 0; --level) {
        const float segments = static_cast<float>(Mesh::kDetailSegments[level]);
        if (radius * (1.0f - std::cos(kPi / segments)) <= kOutlineTolerancePixels) return level;
    }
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
    // Each item's level in the low bits of its entry, so one pass sorts them and keeps their order per level.
    size_t perLevel[Mesh::kDetailLevels] = {};
    int finest = Mesh::kDetailLevels - 1;
    for (size_t i = begin; i < end; ++i) {
        const int level = detailLevel(items[i], view);
        ++perLevel[level];
        finest = std::min(finest, level);
        order.push_back(i * Mesh::kDetailLevels + static_cast<size_t>(level));
    }
    if (keepOrder) {
        for (size_t k = start; k < order.size(); ++k) order[k] /= Mesh::kDetailLevels;
        draws.push_back({Mesh::primitive(type, finest), start, end - begin});
        return;
    }
    std::stable_sort(order.begin() + static_cast<long>(start), order.end(),
                     [](size_t a, size_t b) { return a % Mesh::kDetailLevels < b % Mesh::kDetailLevels; });
    size_t next = start;
    for (int level = 0; level < Mesh::kDetailLevels; ++level) {
        if (!perLevel[level]) continue;
        draws.push_back({Mesh::primitive(type, level), next, perLevel[level]});
        next += perLevel[level];
    }
    for (size_t k = start; k < order.size(); ++k) order[k] /= Mesh::kDetailLevels;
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
