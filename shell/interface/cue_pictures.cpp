/*
 * Paints each cue into a square texture, in coordinates that run from 0 to 1 across the picture. A
 * function paints on its first call, inside the initialiser of a function-local static, and later
 * calls hand out the same shared texture. The static keeps a reference of its own, so the picture
 * outlives its users, and a change made to it by one user would show for the others.
 */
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
        // The shaft runs on to 0.56, past the head's base at 0.50, so no gap opens where they
        // meet.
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
            // The half step puts the corners at 22.5, 67.5 degrees and so on, which leaves flat
            // sides at the left, right, top and bottom.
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
        // Starting at -1 brings stripes into the corner beyond the main diagonal. They lie about
        // 0.18 apart, so these half-clear lines don't overlap and show brighter patches.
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

std::shared_ptr<engine::Texture> LampSignCue(int number) {
    static const std::shared_ptr<engine::Texture> signs[3] = {
        [] {
            Painter p(kSize, kSize);
            p.Polygon({{0.5f, 0.12f}, {0.90f, 0.84f}, {0.10f, 0.84f}}, kCueWhite);
            return p.ToTexture("cue lamp triangle");
        }(),
        [] {
            Painter p(kSize, kSize);
            p.Rect({0.18f, 0.18f}, {0.82f, 0.82f}, kCueWhite);
            return p.ToTexture("cue lamp square");
        }(),
        [] {
            Painter p(kSize, kSize);
            p.Circle({0.5f, 0.5f}, 0.36f, kCueWhite);
            return p.ToTexture("cue lamp circle");
        }(),
    };
    // This check must stay ahead of the index: 0 would read before the array. The signs themselves
    // are painted on the first call, whatever its number.
    if (number < 1 || number > 3) return nullptr;
    return signs[number - 1];
}

std::shared_ptr<engine::Texture> CracksCue() {
    static const auto texture = [] {
        Painter p(kSize, kSize);
        const Vec2 ends[][3] = {{{0.42f, 0.38f}, {0.30f, 0.20f}, {0.12f, 0.08f}},
                                {{0.62f, 0.40f}, {0.74f, 0.22f}, {0.94f, 0.14f}},
                                {{0.60f, 0.62f}, {0.80f, 0.70f}, {0.92f, 0.94f}},
                                {{0.40f, 0.60f}, {0.24f, 0.76f}, {0.06f, 0.84f}}};
        for (const auto& crack : ends) {
            Vec2 from{0.5f, 0.5f};
            for (const Vec2& to : crack) {
                p.Line(from, to, 0.035f, kCueInk);
                from = to;
            }
        }
        return p.ToTexture("cue cracks");
    }();
    return texture;
}

std::shared_ptr<engine::Texture> PathCue() {
    static const auto texture = [] {
        Painter p(kSize, kSize);
        p.Rect({0, 0}, {1, 1}, kCueWhite);
        const Color chevron{0.35f, 0.35f, 0.35f, 1};
        // Two chevrons, starting at 0.08 and 0.58 with tips at 0.40 and 0.90; the next start,
        // 1.08, ends the loop.
        for (float y = 0.08f; y < 1; y += 0.5f) {
            p.Line({0.15f, y}, {0.5f, y + 0.32f}, 0.09f, chevron);
            p.Line({0.5f, y + 0.32f}, {0.85f, y}, 0.09f, chevron);
        }
        return p.ToTexture("cue path");
    }();
    return texture;
}

}  // namespace pictures
