#include "shell/interface/cue_pictures.h"

#include <cmath>
#include <vector>

#include "shell/interface/painter.h"

namespace pictures {
namespace {

using engine::Color;
using engine::Vec2;

constexpr int kSize = 128;
const Color kCueWhite{1, 1, 1, 1};
const Color kCueInk{0.12f, 0.12f, 0.16f, 1};

}  // namespace

std::shared_ptr<engine::Texture> GoCue() {
    static const auto texture = [] {
        Painter p(kSize, kSize);
        p.Rect({0.14f, 0.40f}, {0.56f, 0.60f}, kCueWhite);
        p.Polygon({{0.50f, 0.18f}, {0.50f, 0.82f}, {0.88f, 0.50f}}, kCueWhite);
        return p.ToTexture("cue go");
    }();
    return texture;
}

std::shared_ptr<engine::Texture> StopCue() {
    static const auto texture = [] {
        Painter p(kSize, kSize);
        std::vector<Vec2> octagon;
        for (int i = 0; i < 8; ++i) {
            const float a = 3.14159265f / 8 + static_cast<float>(i) * 3.14159265f / 4;
            octagon.push_back(Vec2{0.5f, 0.5f} + 0.42f * Vec2{std::cos(a), std::sin(a)});
        }
        p.Polygon(octagon, kCueWhite);
        p.Rect({0.24f, 0.42f}, {0.76f, 0.58f}, kCueInk);
        return p.ToTexture("cue stop");
    }();
    return texture;
}

std::shared_ptr<engine::Texture> StripesCue() {
    static const auto texture = [] {
        Painter p(kSize, kSize);
        const Color stripe{1, 1, 1, 0.55f};
        for (float x = -1.0f; x <= 1.0f; x += 0.25f) p.Line({x, 0}, {x + 1, 1}, 0.07f, stripe);
        return p.ToTexture("cue stripes");
    }();
    return texture;
}

std::shared_ptr<engine::Texture> DotsCue() {
    static const auto texture = [] {
        Painter p(kSize, kSize);
        const Color dot{1, 1, 1, 0.55f};
        for (float x = 0.125f; x < 1; x += 0.25f)
            for (float y = 0.25f; y < 1; y += 0.5f) p.Circle({x, y}, 0.07f, dot);
        return p.ToTexture("cue dots");
    }();
    return texture;
}

}  // namespace pictures
