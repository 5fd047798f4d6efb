/*
 * Paints the game's small pictures with Painter and turns them into textures. Positions are
 * fractions of the picture, with y growing upward, and later shapes cover earlier ones, so the
 * order of the calls sets what is seen. The icons are kept in function statics and shared by all
 * callers; the floor depends on its argument and is painted anew on each call.
 */
#include "minigames/arcade/imposter/pictures.h"

#include <string>

#include "platform/render/texture.h"
#include "shell/interface/painter.h"

namespace {
using engine::Color;
using engine::Vec2;
}  // namespace

std::shared_ptr<engine::Texture> ImposterArrowPicture() {
    static const std::shared_ptr<engine::Texture> picture = [] {
        Painter p(128, 128);
        p.Fill({1, 1, 1, 0});
        const Color rim{0.45f, 0.12f, 0.02f, 1};
        p.Polygon({{0.5f, 0.98f},
                   {0.06f, 0.36f},
                   {0.36f, 0.44f},
                   {0.36f, 0.04f},
                   {0.64f, 0.04f},
                   {0.64f, 0.44f},
                   {0.94f, 0.36f}},
                  rim);
        // The same arrow drawn smaller over the dark one, which leaves the dark outline showing as
        // a rim.
        p.Polygon({{0.5f, 0.9f},
                   {0.16f, 0.42f},
                   {0.42f, 0.5f},
                   {0.42f, 0.1f},
                   {0.58f, 0.1f},
                   {0.58f, 0.5f},
                   {0.84f, 0.42f}},
                  {1.0f, 0.82f, 0.1f, 1});
        return p.ToTexture("ImposterArrow");
    }();
    return picture;
}

std::shared_ptr<engine::Texture> ImposterFloorPicture(int tiles) {
    // Each tile gets 32 pixels, so 20 tiles make a 640-pixel square. `tiles` must be at least 1,
    // as it also divides below.
    const int size = 32 * tiles;
    Painter p(size, size);
    p.Fill({0.40f, 0.47f, 0.60f, 1});
    const float step = 1.0f / static_cast<float>(tiles);
    // Squares with an even i + j are painted darker: (0, 0) is, while (1, 0) keeps the fill.
    for (int i = 0; i < tiles; ++i)
        for (int j = 0; j < tiles; ++j)
            if ((i + j) % 2 == 0)
                p.Rect({i * step, j * step}, {(i + 1) * step, (j + 1) * step}, {0.33f, 0.39f, 0.52f, 1});
    return p.ToTexture("ImposterFloor");
}

std::shared_ptr<engine::Texture> ImposterFigurePicture() {
    static const std::shared_ptr<engine::Texture> picture = [] {
        Painter p(96, 96);
        p.Fill({1, 1, 1, 0});
        const Color suit{1.0f, 0.45f, 0.42f, 1};
        p.RoundedRect({0.24f, 0.08f}, {0.76f, 0.78f}, 0.24f, suit);
        p.RoundedRect({0.14f, 0.3f}, {0.3f, 0.62f}, 0.07f, suit);
        // The visor comes last to cover the suit, and reaches past its right edge (0.84 against
        // 0.76), so the figure looks right.
        p.RoundedRect({0.38f, 0.46f}, {0.84f, 0.68f}, 0.1f, {0.72f, 0.9f, 0.98f, 1});
        return p.ToTexture("ImposterFigure");
    }();
    return picture;
}

std::shared_ptr<engine::Texture> ImposterWarningPicture() {
    static const std::shared_ptr<engine::Texture> picture = [] {
        Painter p(128, 128);
        p.Fill({1, 1, 1, 0});
        p.Circle({0.5f, 0.5f}, 0.48f, {0.45f, 0.02f, 0.02f, 1});
        // A radius of 0.42 over 0.48 leaves a dark rim 0.06 wide.
        p.Circle({0.5f, 0.5f}, 0.42f, {0.95f, 0.12f, 0.10f, 1});
        const Color white{1, 1, 1, 1};
        p.RoundedRect({0.43f, 0.40f}, {0.57f, 0.80f}, 0.06f, white);
        p.Circle({0.5f, 0.25f}, 0.075f, white);
        return p.ToTexture("ImposterWarning");
    }();
    return picture;
}
