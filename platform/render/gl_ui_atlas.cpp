/*
 * Packs small interface pictures into one texture and tells the caller where each one landed.
 * beginFrame creates the texture on its first call, forgets pictures whose owners are gone and
 * decides whether to repack. place then finds or allocates a slot, uploads the pixels if they are
 * new or changed, and returns the coordinate transform. Room is handed out in shelves and never
 * given back singly; only a fresh start wins it back.
 */
#include "platform/render/gl_ui_atlas.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <vector>

#include "platform/render/draw_batches.h"

namespace engine {

GlUiAtlas::~GlUiAtlas() {
    if (id_) glDeleteTextures(1, &id_);
}

void GlUiAtlas::beginFrame() {
    if (!id_) {
        glGenTextures(1, &id_);
        glBindTexture(GL_TEXTURE_2D, id_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    // Removes only the entry: its pixels and shelf room stay taken until the shelves are reset
    // below.
    std::erase_if(slots_, [](const auto& entry) { return entry.second.owner.expired(); });
    if (!full_) return;
    full_ = false;
    // Start afresh only when pictures that are gone left room to win back; else the overflow keeps
    // drawing on its own rather than packing everything again each frame.
    long live = 0;
    // Counts what the living pictures occupy, borders included. The atlas has 1024 * 1024 =
    // 1048576 pixels, so it is repacked only when they take 524288 or fewer.
    for (const auto& [_, slot] : slots_) live += static_cast<long>(slot.width + 2) * (slot.height + 2);
    if (live * 2 > static_cast<long>(kSize) * kSize) return;
    slots_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
}

// Fills shelves from left to right and opens a new one below the tallest picture of the last. In
// an empty atlas a 100 by 20 picture lands at (1, 1), the next on that shelf starts at x 103, and
// the following shelf begins at y 22 if nothing taller joins.
bool GlUiAtlas::allocate(int width, int height, int& x, int& y) {
    const int w = width + 2, h = height + 2;  // with the border
    if (shelfX_ + w > kSize) {
        shelfY_ += shelfHeight_;
        shelfX_ = shelfHeight_ = 0;
    }
    if (shelfY_ + h > kSize) return false;
    x = shelfX_ + 1;
    y = shelfY_ + 1;
    shelfX_ += w;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

void GlUiAtlas::upload(const Texture& texture, const Slot& slot) {
    const int w = slot.width, h = slot.height;
    const std::vector<uint8_t>& src = texture.pixels();
    std::vector<uint8_t> block(static_cast<size_t>((w + 2) * (h + 2) * 4));
    for (int by = 0; by < h + 2; ++by) {
        // Clamping makes the border: block rows 0 and 1 both read picture row 0, and rows h and h
        // + 1 both read row h - 1. Columns work alike.
        const int sy = std::clamp(by - 1, 0, h - 1);
        for (int bx = 0; bx < w + 2; ++bx) {
            const int sx = std::clamp(bx - 1, 0, w - 1);
            std::copy_n(src.begin() + (static_cast<long>(sy) * w + sx) * 4, 4,
                        block.begin() + (static_cast<long>(by) * (w + 2) + bx) * 4);
        }
    }
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, slot.x - 1, slot.y - 1, w + 2, h + 2, GL_RGBA, GL_UNSIGNED_BYTE,
                    block.data());
}

bool GlUiAtlas::place(const std::shared_ptr<Texture>& texture, Vec4& uvTransform) {
    if (!texture || !uiSharesAtlas(*texture) || !id_) return false;
    auto it = slots_.find(texture.get());
    // The key is a bare address, which a new texture may get after the old one is freed, so an
    // expired owner makes the slot invalid even if the size matches.
    const bool fits = it != slots_.end() && !it->second.owner.expired() &&
                      it->second.width == texture->width() && it->second.height == texture->height();
    if (!fits) {
        Slot slot;
        // After one picture fails to fit, no new slot is tried until beginFrame clears the flag,
        // though pictures already packed keep working.
        if (full_ || !allocate(texture->width(), texture->height(), slot.x, slot.y)) {
            full_ = true;
            return false;
        }
        slot.width = texture->width();
        slot.height = texture->height();
        it = slots_.insert_or_assign(texture.get(), slot).first;
    }
    Slot& slot = it->second;
    if (!fits || slot.version != texture->version()) {
        slot.owner = texture;
        slot.version = texture->version();
        upload(*texture, slot);
    }
    // The shader samples (u, 1 - v) with the picture's top row first: keep that within the slot.
    const float s = 1.0f / kSize;
    const float sx = static_cast<float>(slot.width) * s, sy = static_cast<float>(slot.height) * s;
    // For a 100 by 20 picture at (1, 1), v = 1 maps to 1 - 1/1024, which the shader flips to
    // 1/1024: the picture's top row.
    uvTransform = {sx, sy, static_cast<float>(slot.x) * s, 1.0f - static_cast<float>(slot.y) * s - sy};
    return true;
}

}  // namespace engine
