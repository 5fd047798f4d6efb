// Cues for every eye: the states a player must tell apart at a glance (red light's green and red lamps, tug
// of war's power zones) still differ through a red-green colour-blindness filter, because each carries a
// shape or a pattern and not its colour alone.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/render/texture.h"
#include "platform/ui/image.h"
#include "tests/support/harness.h"

namespace {

constexpr int kSide = 48;  // samples across an element

// What a player without working green cones sees of a colour (deuteranopia, full strength; a fixed matrix).
engine::Color Deuteranopia(engine::Color c) {
    return {0.367322f * c.r + 0.860646f * c.g - 0.227968f * c.b,
            0.280085f * c.r + 0.672501f * c.g + 0.047413f * c.b,
            -0.011820f * c.r + 0.042940f * c.g + 0.968881f * c.b, c.a};
}

float Luminance(engine::Color c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

// The element's colour with its "Cue" children laid over it (each stretched over the element), through the
// filter, as luminance with the picture's mean taken away: what is left is its shape alone.
std::vector<float> ShapeSeen(const engine::GameObject& element) {
    const auto* base = element.getComponent<engine::Image>();
    std::vector<float> seen(kSide * kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            engine::Color c = base ? base->color : engine::Color{0, 0, 0, 1};
            for (const auto& child : element.children()) {
                const auto* cue = child->getComponent<engine::Image>();
                if (child->name() != "Cue" || !cue || !cue->sprite.texture) continue;
                const engine::Texture& t = *cue->sprite.texture;
                engine::Color s = t.pixel(x * t.width() / kSide, y * t.height() / kSide);
                s = {s.r * cue->color.r, s.g * cue->color.g, s.b * cue->color.b, s.a * cue->color.a};
                c = {c.r + (s.r - c.r) * s.a, c.g + (s.g - c.g) * s.a, c.b + (s.b - c.b) * s.a, 1};
            }
            seen[static_cast<size_t>(y * kSide + x)] = Luminance(Deuteranopia(c));
        }
    }
    float mean = 0;
    for (float v : seen) mean += v;
    mean /= static_cast<float>(seen.size());
    for (float& v : seen) v -= mean;
    return seen;
}

// The share of the picture where the two shapes differ clearly.
double Differ(const std::vector<float>& a, const std::vector<float>& b) {
    int differ = 0;
    for (size_t i = 0; i < a.size(); ++i) differ += std::abs(a[i] - b[i]) > 0.08f;
    return static_cast<double>(differ) / static_cast<double>(a.size());
}

TEST(ColourCues, EveryStateStillDiffersThroughARedGreenFilter) {
    struct Case {
        const char* scene;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {"2_Red_Light", "Velor_Game_Canvas/GOHeader/GOGreenLight", "Velor_Game_Canvas/GOHeader/GORedLight"},
        {"13_Tug_Of_War", "TugOfWar_UI/GOPowerBar/RTImageBar/RTGreenZone",
         "TugOfWar_UI/GOPowerBar/RTImageBar/RTOrangeZone"},
        {"13_Tug_Of_War", "TugOfWar_UI/GOPowerBar/RTImageBar/RTOrangeZone",
         "TugOfWar_UI/GOPowerBar/RTImageBar"},
    };
    for (const Case& c : cases) {
        test::Harness h(test::HarnessOptions::withBuildList());
        h.engine().scenes().loadScene(c.scene, engine::LoadMode::Single);
        h.step(3);
        const engine::GameObject* first = h.findObject(c.first);
        const engine::GameObject* second = h.findObject(c.second);
        ASSERT_NE(first, nullptr) << c.first;
        ASSERT_NE(second, nullptr) << c.second;
        EXPECT_GT(Differ(ShapeSeen(*first), ShapeSeen(*second)), 0.05) << c.first << " against " << c.second;
    }
}

TEST(ColourCues, TwoPlainColoursReadAsTheSameShape) {
    // The measure's own check: colour alone leaves nothing once the filter and the mean are taken away.
    test::Harness h;
    auto* green = engine::GameObject::create("Green", h.engine().scenes().keepAliveScene());
    green->addComponent<engine::Image>()->color = {0.2f, 0.9f, 0.35f, 1};
    auto* red = engine::GameObject::create("Red", h.engine().scenes().keepAliveScene());
    red->addComponent<engine::Image>()->color = {0.95f, 0.15f, 0.15f, 1};
    EXPECT_EQ(Differ(ShapeSeen(*green), ShapeSeen(*red)), 0.0);
}

}  // namespace
