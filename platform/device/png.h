#pragma once
// A small PNG writer (8-bit RGBA, no interlace) over zlib's deflate.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/pixel_buffer.h"

namespace engine {

// The PNG file bytes of `image`; empty when the image is empty or its pixel buffer has the wrong length.
std::vector<uint8_t> encodePng(const PixelBuffer& image);
// Writes `image` to `path` (through a temporary file beside it, so a failed write never leaves half a
// file). False with `error` set on failure.
bool writePng(const std::string& path, const PixelBuffer& image, std::string& error);

}  // namespace engine
