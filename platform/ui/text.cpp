/*
 * Draws a label as one textured quad, keeping the rasterised picture between frames. paint()
 * builds a key from what shapes the picture and calls the rasteriser only when the key differs.
 * Rasterising works in screen pixels, and the result is divided by the canvas scale to get back to
 * layout units.
 */
#include "platform/ui/text.h"

#include <cmath>

#include "platform/render/ui_draw.h"

namespace engine {

std::vector<TextRun> Text::runs() const {
    if (richText) return parseRichText(text, color);
    if (text.empty()) return {};
    return {{text, color}};
}

void Text::paint(UiDrawList& list, const UiPaintContext& context) {
    if (!context.text || text.empty() || context.canvasScale <= 0) return;
    const Rect& rect = context.placement.rect;
    const float scale = context.canvasScale;
    // Sizes are rounded to whole screen pixels: a font size of 40 at scale 1.5 gives 60.
    CacheKey key{text,
                 static_cast<int>(std::lround(std::max(1, fontSize) * scale)),
                 color.r,
                 color.g,
                 color.b,
                 alignment,
                 richText,
                 wrap,
                 static_cast<int>(std::lround(std::max(0.0f, rect.width) * scale)),
                 static_cast<int>(std::lround(std::max(0.0f, rect.height) * scale))};
    if (!hasKey_ || !(key == key_)) {
        // Colours are drawn opaque; the label's alpha is applied when the picture is drawn.
        Color opaque = color;
        opaque.a = 1;
        std::vector<TextRun> parts =
            richText ? parseRichText(text, opaque) : std::vector<TextRun>{{text, opaque}};
        // A failed render is stored as an empty picture under the same key, so it is not tried
        // again until the key changes.
        cache_ = context.text->render(parts, {key.pixelSize, Vec2(key.boxW, key.boxH), alignment, wrap})
                     .value_or(RasterizedText{});
        key_ = std::move(key);
        hasKey_ = true;
        ++rasterizeCount_;
    }
    if (!cache_.texture) return;
    // The picture has its own colours, so the tint here starts from white and adds only the
    // label's alpha.
    const Color c = tinted({1, 1, 1, color.a}, context.tint);
    if (c.a <= 0) return;
    const Vec2 min = rect.min() + cache_.offset / scale;
    const Rect picture{min.x, min.y, cache_.texture->width() / scale, cache_.texture->height() / scale};
    UiQuad q;
    const auto corners = mapCorners(context.placement.toScreen, picture);
    std::copy(corners.begin(), corners.end(), q.corners);
    q.color = c;
    q.texture = cache_.texture;
    q.sortKey = context.sortKey;
    list.add(q);
}

}  // namespace engine
