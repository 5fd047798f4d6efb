#pragma once
// Reads the PNG files the game writes (8-bit RGB or RGBA, no interlace) for tests that look at pixels.
#include <cstdint>
#include <string>
#include <vector>

namespace test {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // top row first

    struct Pixel {
        int r = 0, g = 0, b = 0, a = 0;
    };
    // (x, y) from the bottom-left, like screen points.
    Pixel atScreen(int x, int y) const;
};

// False with `error` set when the file is missing or not a PNG this reader knows.
bool readPng(const std::string& path, Picture& out, std::string& error);
bool decodePng(const std::vector<uint8_t>& bytes, Picture& out, std::string& error);

}  // namespace test
