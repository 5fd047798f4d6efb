#pragma once
// Pixels read back from a renderer: RGBA8, top row first.
#include <cstdint>
#include <vector>

namespace engine {

struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    bool empty() const { return width <= 0 || height <= 0; }
};

}  // namespace engine
