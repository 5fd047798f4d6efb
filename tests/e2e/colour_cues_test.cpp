// Cues for every eye: the states a player must tell apart at a glance (red light's green and red lamps, tug
// of war's power zones, Memorize's lamps and marks, the glass bridge's lit path, floor topic's cells) still
// differ through a red-green colour-blindness filter, because each carries a shape or a pattern and not its
// colour alone.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "minigames/arcade/memorize/lamp_glow.h"
#include "minigames/arcade/memorize/ui.h"
#include "minigames/floortopic/game_cell.h"
#include "minigames/glassbridge/path_light.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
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

// A picture laid over an element, stretched over it: its texture tinted by a colour.
struct Layer {
    const engine::Texture* texture;
    engine::Color tint;
};

// `base` with `layers` laid over it in turn, through the filter, as luminance with the picture's mean taken
// away: what is left is its shape alone.
std::vector<float> Seen(engine::Color base, const std::vector<Layer>& layers) {
    std::vector<float> seen(kSide * kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            engine::Color c = base;
            for (const Layer& layer : layers) {
                const engine::Texture& t = *layer.texture;
                engine::Color s = t.pixel(x * t.width() / kSide, y * t.height() / kSide);
                s = {s.r * layer.tint.r, s.g * layer.tint.g, s.b * layer.tint.b, s.a * layer.tint.a};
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

// An interface element: its colour with its "Cue" children (active ones) laid over it.
std::vector<float> ShapeSeen(const engine::GameObject& element) {
    const auto* base = element.getComponent<engine::Image>();
    std::vector<Layer> layers;
    for (const auto& child : element.children()) {
        const auto* cue = child->getComponent<engine::Image>();
        if (child->name() != "Cue" || !child->activeSelf() || !cue || !cue->sprite.texture) continue;
        layers.push_back({cue->sprite.texture.get(), cue->color});
    }
    return Seen(base ? base->color : engine::Color{0, 0, 0, 1}, layers);
}

// A surface in the world: its material's colour, and its texture when it has one.
std::vector<float> SurfaceSeen(const engine::Material& look, engine::Color under = {0, 0, 0, 1}) {
    if (!look.texture) return Seen(look.color, {});
    return Seen(under, {{look.texture.get(), look.color}});
}

// Opens `scene` as the game builds it and lets it settle a few frames.
void Enter(test::Harness& h, const char* scene) {
    h.engine().scenes().loadScene(scene, engine::LoadMode::Single);
    h.step(3);
}

// The T on the object named `name`; null when either is missing.
template <class T>
T* ComponentOf(const test::Harness& h, const std::string& name) {
    engine::GameObject* object = h.findObject(name);
    return object ? object->getComponent<T>() : nullptr;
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
        Enter(h, c.scene);
        const engine::GameObject* first = h.findObject(c.first);
        const engine::GameObject* second = h.findObject(c.second);
        ASSERT_NE(first, nullptr) << c.first;
        ASSERT_NE(second, nullptr) << c.second;
        EXPECT_GT(Differ(ShapeSeen(*first), ShapeSeen(*second)), 0.05) << c.first << " against " << c.second;
    }
}

TEST(ColourCues, MemorizeLampsAndMarksShowTheirLampBySign) {
    test::Harness h(test::HarnessOptions::withBuildList());
    Enter(h, "16_Memorize");
    auto* ui = h.find<Memorize_UI>();
    ASSERT_NE(ui, nullptr);
    const engine::GameObject* slot = h.findObject("Memorize_UI/Marks/Mark/Color");
    ASSERT_NE(slot, nullptr);
    // A mark as it stands empty and as each lamp fills it; each lamp's sign on its post.
    std::vector<std::vector<float>> marks;
    std::vector<std::vector<float>> signs;
    for (int lamp = 0; lamp <= 3; ++lamp) {
        ui->SetMemorizeUIItem(0, lamp);
        marks.push_back(ShapeSeen(*slot));
        if (lamp == 0) continue;
        engine::GameObject* sign = h.findObject("Posts/Post_" + std::to_string(lamp) + "/Sign");
        ASSERT_NE(sign, nullptr) << lamp;
        signs.push_back(SurfaceSeen(*sign->getComponent<engine::MeshRenderer>()->material()));
    }
    for (size_t a = 0; a < marks.size(); ++a)
        for (size_t b = a + 1; b < marks.size(); ++b)
            EXPECT_GT(Differ(marks[a], marks[b]), 0.05) << "marks of lamps " << a << " and " << b;
    for (size_t a = 0; a < signs.size(); ++a)
        for (size_t b = a + 1; b < signs.size(); ++b)
            EXPECT_GT(Differ(signs[a], signs[b]), 0.05) << "signs of lamps " << a + 1 << " and " << b + 1;
    // A lit lamp stands out from a dim one by its brightness, which the filter keeps.
    for (int lamp = 1; lamp <= 3; ++lamp) {
        const auto* glow =
            h.findObject("Memorize_Item_" + std::to_string(lamp))->getComponent<Memorize_LampGlow>();
        ASSERT_NE(glow, nullptr);
        EXPECT_GT(Luminance(Deuteranopia(glow->LitColor)), 1.25f * Luminance(Deuteranopia(glow->DimColor)))
            << lamp;
    }
}

TEST(ColourCues, GlassBridgeLitPathCarriesChevronsAndLosesThemWhenDimmed) {
    test::Harness h(test::HarnessOptions::withBuildList());
    Enter(h, "10_Glass_Bridge");
    auto* panel = ComponentOf<engine::MeshRenderer>(h, "Glass_0_Left");
    ASSERT_NE(panel, nullptr);
    const engine::Color own = panel->material()->color;
    const std::vector<float> plain = SurfaceSeen(*panel->material());
    Game10::LightPathPanel(*panel);
    EXPECT_GT(Differ(SurfaceSeen(*panel->material()), plain), 0.05);
    Game10::DimPathPanel(*panel, own);
    EXPECT_EQ(Differ(SurfaceSeen(*panel->material()), plain), 0.0);
    EXPECT_EQ(panel->material()->color, own);
}

TEST(ColourCues, FloorTopicShakingCellCracksAndAHoleShowsNoCard) {
    test::Harness h(test::HarnessOptions::withBuildList());
    Enter(h, "1_Floor_Topic");
    auto* cell = ComponentOf<Game1::GameCell>(h, "GameCell_0");
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(cell->GOCracks);
    const auto* picture = cell->SpriteRenderer.get();
    auto* top = cell->GOCube->transform()->find("Top");
    ASSERT_NE(top, nullptr);
    const engine::Color block = top->gameObject()->getComponent<engine::MeshRenderer>()->material()->color;
    // The cell's top as a player sees it from above: the block, its picture and, while it shakes, the cracks.
    auto cellSeen = [&] {
        std::vector<Layer> layers{{picture->sprite.texture.get(), picture->color}};
        if (cell->GOCracks->activeSelf()) {
            const auto& cracks = *cell->GOCracks->getComponent<engine::MeshRenderer>()->material();
            layers.push_back({cracks.texture.get(), cracks.color});
        }
        return Seen(block, layers);
    };
    const std::vector<float> idle = cellSeen();
    cell->SwitchState(Game1::GameCell::STATE::SHAKING);
    h.step();
    EXPECT_TRUE(cell->GOCracks->activeSelf());
    EXPECT_GT(Differ(cellSeen(), idle), 0.05) << "a shaking cell against a still one";
    cell->SwitchState(Game1::GameCell::STATE::IDLE);
    h.step();
    EXPECT_FALSE(cell->GOCracks->activeSelf());
    // A hole shows the plain dark below, never a card with its picture.
    engine::GameObject* abyss = h.findObject("Abyss");
    ASSERT_NE(abyss, nullptr);
    EXPECT_GT(Differ(SurfaceSeen(*abyss->getComponent<engine::MeshRenderer>()->material()), idle), 0.05);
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
