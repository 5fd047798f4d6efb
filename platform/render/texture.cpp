/*
 * Holds and edits RGBA8 pixels in one row-by-row byte buffer. The buffer is always width * height
 * * 4 bytes long, and constructor, setPixels and resize each keep it so; pixel access relies on
 * that. Every change bumps version_, which is how a holder of the texture learns that its copy is
 * out of date.
 */
#include "platform/render/texture.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace engine {
namespace {

// Clamps first, so values outside 0..1 saturate instead of wrapping round, then rounds to nearest:
// 0.5 gives 127.5 and so 128.
uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

int atLeastOne(int size, const char* what) {
    if (size >= 1) return size;
    log::warn(std::string("texture: a ") + what + " of " + std::to_string(size) + " is not a size; using 1");
    return 1;
}

}  // namespace

// pixels_ is sized from the corrected members, not the arguments, which works because width_ and
// height_ are declared before it. The cast to size_t makes the product run in the wider type.
Texture::Texture(int width, int height)
    : width_(atLeastOne(width, "width")),
      height_(atLeastOne(height, "height")),
      pixels_(static_cast<size_t>(width_) * height_ * 4, 0) {}

std::shared_ptr<Texture> Texture::solid(Color color, int size) {
    auto t = std::make_shared<Texture>(size, size);
    t->fill(color);
    t->name = "Solid";
    return t;
}

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, std::vector<uint8_t> rgba) {
    auto t = std::make_shared<Texture>(width, height);
    if (!t->setPixels(std::move(rgba))) t->fill({1, 0, 1, 1});
    return t;
}

// Cells alternate with the parity of column plus row. With cells of 8, pixel (7, 0) gives 0 and
// colour a, (8, 0) gives 1 and b, (8, 8) gives 2 and a again. A cell size below 1 counts as 1,
// which avoids dividing by zero.
std::shared_ptr<Texture> Texture::checker(int width, int height, int cellSize, Color a, Color b) {
    auto t = std::make_shared<Texture>(width, height);
    const int cell = std::max(1, cellSize);
    for (int y = 0; y < t->height(); ++y)
        for (int x = 0; x < t->width(); ++x) t->setPixel(x, y, ((x / cell + y / cell) % 2 == 0) ? a : b);
    t->setFilter(FilterMode::Point);
    t->name = "Checker";
    return t;
}

// Setting the same mode again leaves the version alone, so it causes no needless upload.
void Texture::setFilter(FilterMode filter) {
    if (filter_ == filter) return;
    filter_ = filter;
    ++version_;
}

void Texture::setWrap(TextureWrap wrap) {
    if (wrap_ == wrap) return;
    wrap_ = wrap;
    ++version_;
}

Color Texture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// Bumps the version for each pixel written; for whole images setPixels or fill bumps it once.
void Texture::setPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = toByte(color.r);
    p[1] = toByte(color.g);
    p[2] = toByte(color.b);
    p[3] = toByte(color.a);
    ++version_;
}

void Texture::fill(Color color) {
    const uint8_t bytes[4] = {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
    for (size_t i = 0; i < pixels_.size(); i += 4) std::copy(bytes, bytes + 4, pixels_.begin() + i);
    ++version_;
}

bool Texture::setPixels(std::vector<uint8_t> rgba) {
    const size_t expected = static_cast<size_t>(width_) * height_ * 4;
    // Checked before anything is touched, because a buffer of another length would break the
    // indexing in pixel and setPixel.
    if (rgba.size() != expected) {
        log::warn("texture '" + name + "': " + std::to_string(rgba.size()) + " bytes of pixels for a " +
                  std::to_string(width_) + " x " + std::to_string(height_) + " texture (" +
                  std::to_string(expected) + " expected); pixels left as they were");
        return false;
    }
    pixels_ = std::move(rgba);
    ++version_;
    return true;
}

// The old picture is not kept or scaled, even when the size stays the same.
void Texture::resize(int width, int height) {
    width_ = atLeastOne(width, "width");
    height_ = atLeastOne(height, "height");
    pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    ++version_;
}

}  // namespace engine
