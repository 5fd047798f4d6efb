/*
 * Builds interface objects in layers. Rect and Stretch create a named object under a parent;
 * Panel, Cover, Icon and the plain-text Label add an image or text component to it; Button and
 * HintLine are assembled from Panel and Label. The overloads that take a Key reuse the plain-text
 * ones with an empty string and tie the label to a text id through lang::Follow, so that it keeps
 * up with the language.
 */
#include "shell/interface/ui_kit.h"

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "shell/interface/pictures.h"
#include "shell/text/language_follower.h"

namespace kit {

engine::RectTransform* Rect(std::string name, engine::Transform* parent, Place place) {
    return engine::createRect(std::move(name), parent, place.anchor, place.position, place.size);
}

engine::RectTransform* Stretch(std::string name, engine::Transform* parent) {
    return engine::createStretchedRect(std::move(name), parent);
}

engine::Image* Panel(std::string name, engine::Transform* parent, Place place, engine::Color color,
                     float radius) {
    engine::RectTransform* rect = Rect(std::move(name), parent, place);
    auto* image = rect->gameObject()->addComponent<engine::Image>();
    image->color = color;
    // The size is passed on because it limits the corner radius. With the default radius of 0 the
    // image gets no texture here.
    if (radius > 0) pictures::ShowRoundedPanel(*image, place.size, radius);
    return image;
}

engine::Image* Cover(std::string name, engine::Transform* parent, engine::Color color) {
    engine::RectTransform* rect = Stretch(std::move(name), parent);
    auto* image = rect->gameObject()->addComponent<engine::Image>();
    image->color = color;
    return image;
}

engine::Image* Icon(std::string name, engine::Transform* parent, Place place,
                    std::shared_ptr<engine::Texture> picture) {
    engine::RectTransform* rect = Rect(std::move(name), parent, place);
    auto* image = rect->gameObject()->addComponent<engine::Image>();
    image->setTexture(std::move(picture));
    image->raycastTarget = false;  // a picture on a control never hides the control
    return image;
}

engine::Text* Label(std::string name, engine::Transform* parent, Place place, std::string text, int fontSize,
                    engine::Color color, engine::TextAnchor alignment) {
    engine::RectTransform* rect = Rect(std::move(name), parent, place);
    auto* label = rect->gameObject()->addComponent<engine::Text>(std::move(text), fontSize);
    label->color = color;
    label->alignment = alignment;
    return label;
}

// Makes a panel that reacts to clicks, with corners rounded by 0.3 of its shorter side: 30 units
// for a 300 by 100 button. The caption is a child as large as the face; an empty one adds no
// child.
engine::Button* Button(std::string name, engine::Transform* parent, Place place, engine::Color color,
                       std::string caption, int fontSize, std::function<void()> onClick) {
    engine::Image* face =
        Panel(std::move(name), parent, place, color, std::min(place.size.x, place.size.y) * 0.3f);
    engine::GameObject* object = face->gameObject();
    auto* button = object->addComponent<engine::Button>();
    button->onClick.addListener(std::move(onClick));
    if (!caption.empty())
        Label("Label", object->transform(), {{0.5f, 0.5f}, {0, 0}, place.size}, std::move(caption), fontSize,
              colour::kWhite);
    return button;
}

engine::Text* Label(std::string name, engine::Transform* parent, Place place, Key text, int fontSize,
                    engine::Color color, engine::TextAnchor alignment) {
    // The std::string() argument selects the plain-text overload, so this does not call itself.
    // Key's constructor is explicit, so a string never turns into a Key by accident.
    return lang::Follow(Label(std::move(name), parent, place, std::string(), fontSize, color, alignment),
                        std::move(text.id));
}

engine::Button* Button(std::string name, engine::Transform* parent, Place place, engine::Color color,
                       Key caption, int fontSize, std::function<void()> onClick) {
    // The empty caption keeps the plain overload from adding its own label, which would leave two
    // on top of each other.
    engine::Button* button =
        Button(std::move(name), parent, place, color, std::string(), fontSize, std::move(onClick));
    Label("Label", button->transform(), {{0.5f, 0.5f}, {0, 0}, place.size}, std::move(caption), fontSize,
          colour::kWhite);
    return button;
}

engine::Image* HintLine(std::string name, engine::Transform* parent, Place place, Key text, int fontSize) {
    engine::Image* pill = Panel(std::move(name), parent, place, engine::Color{0.06f, 0.08f, 0.16f, 0.78f},
                                std::min(place.size.x, place.size.y) * 0.5f);
    pill->raycastTarget = false;  // the joystick under it still takes the drag
    // The text is 40 units narrower than the pill, 20 on each side, which keeps it away from the
    // round ends.
    Label("Text", pill->transform(), {{0.5f, 0.5f}, {0, 0}, {place.size.x - 40, place.size.y}},
          std::move(text), fontSize, colour::kWhite);
    return pill;
}

}  // namespace kit
