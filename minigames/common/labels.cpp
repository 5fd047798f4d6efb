/*
 * Builds the small text elements of the game screens: a bare label stretched over its parent, and
 * a label on a rounded panel. Both panel versions make the backing first and then parent the label
 * to it, differing only in whether the text is a plain string or a table key.
 */
#include "minigames/common/labels.h"

#include <utility>

#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace minigames {
namespace {

engine::Image* RoundedBacking(std::string name, engine::Transform* parent, const kit::Place& place,
                              const LabelledPanelLook& look) {
    engine::Image* panel = kit::Panel(std::move(name), parent, place, look.panel, look.radius);
    // Without this the backing would catch the taps meant for what lies beneath it.
    panel->raycastTarget = false;
    return panel;
}

kit::Place LabelPlace(const kit::Place& panel, const LabelledPanelLook& look) {
    // Anchored to the panel's centre, so the margin is split between opposite sides: a 200 by 100
    // panel with margin (20, 10) gets a 180 by 90 label, 10 free left and right, 5 above and
    // below.
    return {{0.5f, 0.5f}, {0, 0}, panel.size - look.margin};
}

}  // namespace

engine::Text* FillLabel(std::string name, engine::Transform* parent, int fontSize, engine::Color colour) {
    engine::RectTransform* rect = engine::createStretchedRect(std::move(name), parent);
    auto* label = rect->gameObject()->addComponent<engine::Text>("", fontSize);
    label->color = colour;
    return label;
}

PanelAndLabel LabelledPanel(std::string name, std::string labelName, engine::Transform* parent,
                            const kit::Place& place, const LabelledPanelLook& look, std::string text) {
    engine::Image* panel = RoundedBacking(std::move(name), parent, place, look);
    return {panel, kit::Label(std::move(labelName), panel->transform(), LabelPlace(place, look),
                              std::move(text), look.fontSize, look.text)};
}

PanelAndLabel LabelledPanel(std::string name, std::string labelName, engine::Transform* parent,
                            const kit::Place& place, const LabelledPanelLook& look, kit::Key text) {
    engine::Image* panel = RoundedBacking(std::move(name), parent, place, look);
    return {panel, kit::Label(std::move(labelName), panel->transform(), LabelPlace(place, look),
                              std::move(text), look.fontSize, look.text)};
}

}  // namespace minigames
