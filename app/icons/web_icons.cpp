// Paints the page's home-screen icons with the game's own painter: survival-arcade-icons FOLDER writes
// icon-192.png and icon-512.png there (a traffic light of red light, green light on the menu's blue).
#include <cstdio>
#include <string>

#include "platform/device/png.h"
#include "platform/render/texture.h"
#include "shell/interface/painter.h"

namespace {

engine::PixelBuffer paintIcon(int size) {
    Painter p(size, size);
    p.Fill({0, 0, 0, 0});
    p.RoundedRect({0.0f, 0.0f}, {1.0f, 1.0f}, 0.18f, {0.16f, 0.36f, 0.86f, 1});  // the menu's blue
    p.RoundedRect({0.30f, 0.10f}, {0.70f, 0.90f}, 0.12f, {0.12f, 0.12f, 0.16f, 1});
    p.Circle({0.5f, 0.72f}, 0.12f, {0.93f, 0.22f, 0.25f, 1});
    p.Circle({0.5f, 0.50f}, 0.12f, {0.35f, 0.30f, 0.18f, 1});
    p.Circle({0.5f, 0.28f}, 0.12f, {0.20f, 0.85f, 0.35f, 1});
    const auto texture = p.ToTexture("icon");
    return {size, size, texture->pixels()};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: survival-arcade-icons FOLDER\n");
        return 2;
    }
    for (const int size : {192, 512}) {
        const std::string path = std::string(argv[1]) + "/icon-" + std::to_string(size) + ".png";
        std::string error;
        if (!engine::writePng(path, paintIcon(size), error)) {
            std::fprintf(stderr, "survival-arcade-icons: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
