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
        ++counts.programChanges;  // the scene's program
        countItems(pass.opaque, counts);
        if (pass.clearsColor && pass.atmosphere.sky) {
            ++counts.drawCalls;
            counts.programChanges += 2;  // to the sky's program and back
        }
        countItems(pass.transparent, counts);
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
