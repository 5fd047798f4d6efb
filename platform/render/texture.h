#pragma once
// A texture is plain CPU data: RGBA8 pixels made in code (solid colours, checkers, procedural icons, text
// rasterised by the interface). It is shared by std::shared_ptr between the materials, sprites and
// interface images that show it; a renderer backend uploads it lazily and again whenever `version()` moved.
//
// Pixel rows are stored top row first (as image files and font rasterisers give them); pixel (x, y) counts
// from the top-left. Texture coordinates run the other way up: u to the right, v = 0 at the bottom row and
// v = 1 at the top row, matching the bottom-left origin of the screen.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/types.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class TextureWrap { Clamp, Repeat };

class Texture {
  public:
    // A width x height texture of transparent black. Sizes below 1 become 1 (with a log line).
    Texture(int width, int height);

    // One colour, `size` x `size` pixels.
    static std::shared_ptr<Texture> solid(Color color, int size = 1);
    // Takes `rgba` (width * height * 4 bytes, top row first). A buffer of the wrong length is logged and
    // replaced by a magenta texture of the asked size, so the mistake is visible but harmless.
    static std::shared_ptr<Texture> fromPixels(int width, int height, std::vector<uint8_t> rgba);
    // A checkerboard of `cellSize`-pixel squares, colour `a` in the top-left cell.
    static std::shared_ptr<Texture> checker(int width, int height, int cellSize, Color a, Color b);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Bumped by every change of pixels, size, filter or wrap mode.
    uint64_t version() const { return version_; }

    FilterMode filter() const { return filter_; }
    void setFilter(FilterMode filter);
    TextureWrap wrap() const { return wrap_; }
    void setWrap(TextureWrap wrap);

    // Pixel access, (0, 0) top-left. Reads outside the texture give Color::clear(); writes there are ignored.
    Color pixel(int x, int y) const;
    void setPixel(int x, int y, Color color);
    // Fills every pixel.
    void fill(Color color);
    // Replaces every pixel; false (nothing changed, a log line) when the length is not width * height * 4.
    bool setPixels(std::vector<uint8_t> rgba);
    // New size with every pixel transparent black.
    void resize(int width, int height);

    std::string name;

  private:
    int width_ = 1, height_ = 1;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 1;
    FilterMode filter_ = FilterMode::Bilinear;
    TextureWrap wrap_ = TextureWrap::Clamp;
};

}  // namespace engine
