/*
 * Paints four square icons with Painter and turns each finished canvas into a texture. SkillIcons
 * runs the drawing functions on its first call and from then on returns a fresh vector whose
 * shared pointers lead to the same textures.
 */
#include "minigames/glassbridge/skill_icons.h"

#include <cmath>

#include "platform/math/types.h"
#include "shell/interface/painter.h"

namespace Game10 {

namespace {

using engine::Color;
using engine::Vec2;

constexpr int kSize = 128;
const Color kInk{0.12f, 0.13f, 0.20f, 1};
const Color kWhite{1, 1, 1, 1};
const Color kGreen{0.20f, 0.85f, 0.35f, 1};
const Color kGlass{0.62f, 0.90f, 1.0f, 1};
const Color kViolet{0.62f, 0.35f, 0.95f, 1};
const Color kRed{0.95f, 0.25f, 0.25f, 1};

std::shared_ptr<engine::Texture> Clock() {
    Painter p(kSize, kSize);
    p.Circle({0.5f, 0.5f}, 0.44f, kWhite);
    p.Ring({0.5f, 0.5f}, 0.44f, 0.07f, kInk);
    p.Line({0.5f, 0.5f}, {0.5f, 0.78f}, 0.06f, kInk);
    p.Line({0.5f, 0.5f}, {0.7f, 0.4f}, 0.06f, kRed);
    p.Circle({0.5f, 0.5f}, 0.05f, kInk);
    return p.ToTexture("Skill Time");
}

std::shared_ptr<engine::Texture> Drone() {
    Painter p(kSize, kSize);
    p.Line({0.2f, 0.72f}, {0.8f, 0.32f}, 0.06f, kInk);
    p.Line({0.2f, 0.32f}, {0.8f, 0.72f}, 0.06f, kInk);
    for (const Vec2 c : {Vec2{0.2f, 0.72f}, Vec2{0.8f, 0.72f}, Vec2{0.2f, 0.32f}, Vec2{0.8f, 0.32f}})
        p.Ring(c, 0.13f, 0.04f, kInk);
    // The body goes on after the arms so that it covers their crossing at (0.5, 0.52), which is
    // also its own centre.
    p.RoundedRect({0.36f, 0.42f}, {0.64f, 0.62f}, 0.05f, kRed);
    p.Circle({0.5f, 0.52f}, 0.05f, kWhite);
    return p.ToTexture("Skill Drone");
}

std::shared_ptr<engine::Texture> Scan() {
    Painter p(kSize, kSize);
    // Rows start at 0.12, 0.39 and 0.66, and the last ends at 0.88, which leaves the same 0.12
    // margin on both sides. Row 1 swaps the colours, so the green path runs left, right, left.
    for (int row = 0; row < 3; ++row) {
        const float y = 0.12f + 0.27f * static_cast<float>(row);
        const bool left = row != 1;
        p.RoundedRect({0.12f, y}, {0.46f, y + 0.22f}, 0.03f, left ? kGreen : kGlass);
        p.RoundedRect({0.54f, y}, {0.88f, y + 0.22f}, 0.03f, left ? kGlass : kGreen);
    }
    return p.ToTexture("Skill Scan");
}

std::shared_ptr<engine::Texture> Teleport() {
    Painter p(kSize, kSize);
    p.Ring({0.5f, 0.5f}, 0.42f, 0.08f, kViolet);
    p.Ring({0.5f, 0.5f}, 0.28f, 0.07f, Color{0.80f, 0.60f, 1.0f, 1});
    p.Circle({0.5f, 0.5f}, 0.13f, kWhite);
    return p.ToTexture("Skill Teleport");
}

}  // namespace

std::vector<std::shared_ptr<engine::Texture>> SkillIcons() {
    // The position in this list is the skill index, so reordering the entries would give skills
    // the wrong icons.
    static const std::vector<std::shared_ptr<engine::Texture>> icons = {Clock(), Drone(), Scan(), Teleport()};
    return icons;
}

}  // namespace Game10
