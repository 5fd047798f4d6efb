/*
 * Draws four skill pictures with a Painter and hands them out as textures. Each drawing function
 * fills its own canvas from back to front, so a later shape covers an earlier one, then turns it
 * into a named texture. SkillIcons runs them once in a fixed order, and that order gives each
 * picture its index.
 */
#include "minigames/redlight/skill_icons.h"

#include <cmath>

#include "shell/interface/painter.h"

namespace Game2 {
namespace {

using engine::Color;
using engine::Vec2;

constexpr int kSize = 128;
const Color kInk{0.12f, 0.13f, 0.2f, 1};

std::shared_ptr<engine::Texture> Clock() {
    Painter p(kSize, kSize);
    p.Circle({0.5f, 0.5f}, 0.46f, {0.2f, 0.55f, 0.95f, 1});
    // The white face over the blue disc leaves a rim 0.46 - 0.37 = 0.09 wide.
    p.Circle({0.5f, 0.5f}, 0.37f, Color::white());
    p.Line({0.5f, 0.5f}, {0.5f, 0.77f}, 0.07f, kInk);
    p.Line({0.5f, 0.5f}, {0.7f, 0.42f}, 0.07f, kInk);
    p.Circle({0.5f, 0.5f}, 0.05f, kInk);
    return p.ToTexture("Skill AddTime");
}

std::shared_ptr<engine::Texture> Bolt() {
    Painter p(kSize, kSize);
    p.Circle({0.5f, 0.5f}, 0.46f, {1.0f, 0.6f, 0.1f, 1});
    p.Polygon(
        {{0.58f, 0.92f}, {0.26f, 0.46f}, {0.47f, 0.46f}, {0.38f, 0.08f}, {0.74f, 0.56f}, {0.53f, 0.56f}},
        {1.0f, 0.95f, 0.35f, 1});
    return p.ToTexture("Skill SpeedBoost");
}

std::shared_ptr<engine::Texture> Shield() {
    Painter p(kSize, kSize);
    p.Polygon({{0.5f, 0.95f}, {0.9f, 0.8f}, {0.84f, 0.38f}, {0.5f, 0.05f}, {0.16f, 0.38f}, {0.1f, 0.8f}},
              {0.2f, 0.7f, 0.4f, 1});
    p.Polygon({{0.5f, 0.84f}, {0.78f, 0.73f}, {0.74f, 0.42f}, {0.5f, 0.17f}, {0.26f, 0.42f}, {0.22f, 0.73f}},
              {0.55f, 0.92f, 0.6f, 1});
    p.Line({0.5f, 0.78f}, {0.5f, 0.24f}, 0.07f, Color::white());
    return p.ToTexture("Skill Shield");
}

std::shared_ptr<engine::Texture> Ghost() {
    Painter p(kSize, kSize);
    p.Circle({0.5f, 0.5f}, 0.46f, {0.55f, 0.35f, 0.85f, 1});
    const Color faded{1, 1, 1, 0.75f};
    p.Circle({0.5f, 0.62f}, 0.22f, faded);
    p.Rect({0.28f, 0.24f}, {0.72f, 0.62f}, faded);
    // The hem: circles at x 0.35, 0.5 and 0.65 with radius 0.075 reach from 0.275 to 0.725, just
    // past the body's sides.
    for (int k = 0; k < 3; ++k) p.Circle({0.35f + 0.15f * static_cast<float>(k), 0.24f}, 0.075f, faded);
    p.Circle({0.42f, 0.64f}, 0.045f, kInk);
    p.Circle({0.58f, 0.64f}, 0.045f, kInk);
    return p.ToTexture("Skill Invisible");
}

}  // namespace

std::vector<std::shared_ptr<engine::Texture>> SkillIcons() {
    // Built at the first call and kept; later calls copy the list but share the same textures. The
    // order must match the indices in SkillName.
    static const std::vector<std::shared_ptr<engine::Texture>> icons = {Clock(), Bolt(), Shield(), Ghost()};
    return icons;
}

}  // namespace Game2
