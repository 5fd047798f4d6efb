#pragma once
// Labels the mini-games' interfaces share: a label filling its parent, and a label on a rounded panel (the
// clocks, counters, badges and hints), the panel letting taps through to the game under it.
#include <string>

#include "platform/math/types.h"
#include "shell/interface/ui_kit.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

namespace minigames {

// An empty label of `fontSize` in `colour` over the whole of its parent's rectangle, for the game to write.
engine::Text* FillLabel(std::string name, engine::Transform* parent, int fontSize, engine::Color colour);

// How a labelled panel looks.
struct LabelledPanelLook {
    engine::Color panel;
    float radius = 50;  // of the panel's corners, canvas units
    int fontSize = 60;
    engine::Color text = kit::colour::kWhite;
    engine::Vec2 margin{0, 0};  // the label is smaller than the panel by this (width, height), centred on it
};

struct PanelAndLabel {
    engine::Image* panel = nullptr;
    engine::Text* label = nullptr;
};

// The rounded panel `name` at `place`, with the label `labelName` centred on it showing `text`.
PanelAndLabel LabelledPanel(std::string name, std::string labelName, engine::Transform* parent,
                            const kit::Place& place, const LabelledPanelLook& look, std::string text = "");
// The same with a text of the game's table, following the player's language.
PanelAndLabel LabelledPanel(std::string name, std::string labelName, engine::Transform* parent,
                            const kit::Place& place, const LabelledPanelLook& look, kit::Key text);

}  // namespace minigames
