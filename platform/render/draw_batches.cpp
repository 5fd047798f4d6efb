#include "platform/render/draw_batches.h"

namespace engine {
namespace {

void countItems(const std::vector<DrawItem>& items, DrawCounts& counts) {
    const Material* look = nullptr;
    const Texture* texture = nullptr;
    for (size_t i = 0; i < items.size();) {
        const size_t end = batchEnd(items, i);
        const DrawItem& first = items[i];
        if (!look || !sameLook(*look, *first.material)) ++counts.stateChanges;
        if (first.texture.get() != texture) ++counts.stateChanges;
        look = first.material.get();
        texture = first.texture.get();
        ++counts.drawCalls;
        counts.instances += static_cast<int>(end - i);
        counts.triangles += static_cast<int>((end - i) * first.mesh->triangleCount());
        i = end;
    }
}

}  // namespace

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
        ++counts.programChanges;  // the scene's program
        countItems(pass.opaque, counts);
        if (pass.clearsColor && pass.atmosphere.sky) {
            ++counts.drawCalls;
            counts.programChanges += 2;  // to the sky's program and back
        }
        countItems(pass.transparent, counts);
    }
    if (!ui.empty()) ++counts.programChanges;
    const Texture* texture = nullptr;
    bool clipped = false;
    bool first = true;
    for (const auto& c : ui.commands()) {
        if (first || c.texture.get() != texture) ++counts.stateChanges;
        if (c.clipped || clipped) ++counts.stateChanges;  // a clip is set per command, and cleared after one
        texture = c.texture.get();
        clipped = c.clipped;
        first = false;
        ++counts.drawCalls;
    }
    counts.triangles += static_cast<int>(ui.triangleCount());
    return counts;
}

}  // namespace engine
