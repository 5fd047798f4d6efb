#pragma once
// Building blocks for the shell's interface builders: panels, labels, icons and buttons with the game's
// look, each one interface object with a RectTransform placed at an anchor of its parent.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/math/types.h"
#include "platform/ui/text_rasterizer.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
class Texture;
class Transform;
}  // namespace engine

namespace kit {

// The game's colours: bright, with dark ink for text on light panels.
namespace colour {
inline constexpr engine::Color kInk{0.15f, 0.16f, 0.22f, 1};
inline constexpr engine::Color kWhite{1, 1, 1, 1};
inline constexpr engine::Color kShade{0.05f, 0.06f, 0.12f, 0.72f};
inline constexpr engine::Color kPanel{1.0f, 0.98f, 0.94f, 1};
inline constexpr engine::Color kGo{0.22f, 0.78f, 0.38f, 1};    // play, next, unlock
inline constexpr engine::Color kAds{1.0f, 0.55f, 0.15f, 1};    // anything paid by an advertisement
inline constexpr engine::Color kBack{0.35f, 0.55f, 0.95f, 1};  // home, close, retry
inline constexpr engine::Color kGold{1.0f, 0.80f, 0.15f, 1};
inline constexpr engine::Color kDanger{0.92f, 0.30f, 0.30f, 1};
}  // namespace colour

// The transform to build under.
inline engine::Transform* T(const engine::Component* c) {
    return c->transform();
}
inline engine::Transform* T(const engine::GameObject* g) {
    return g->transform();
}

struct Place {
    engine::Vec2 anchor{0.5f, 0.5f};  // fraction of the parent; also the pivot
    engine::Vec2 position{0, 0};      // of the pivot from the anchor point, canvas units
    engine::Vec2 size{100, 100};
};

// An interface object with a RectTransform and nothing else.
engine::RectTransform* Rect(std::string name, engine::Transform* parent, Place place);
engine::RectTransform* Stretch(std::string name, engine::Transform* parent);
// A coloured rectangle (rounded when `radius` > 0).
engine::Image* Panel(std::string name, engine::Transform* parent, Place place, engine::Color color,
                     float radius = 0);
// A panel stretched over the whole parent.
engine::Image* Cover(std::string name, engine::Transform* parent, engine::Color color);
engine::Image* Icon(std::string name, engine::Transform* parent, Place place,
                    std::shared_ptr<engine::Texture> picture);
engine::Text* Label(std::string name, engine::Transform* parent, Place place, std::string text, int fontSize,
                    engine::Color color = colour::kInk,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// A rounded button with a centred caption (its child "Label"); `onClick` runs on a click.
engine::Button* Button(std::string name, engine::Transform* parent, Place place, engine::Color color,
                       std::string caption, int fontSize, std::function<void()> onClick);

// A text of the game's table (shell/text/texts.h) by its key: shown in the current language and rewritten
// when the player switches language.
struct Key {
    explicit Key(std::string key) : id(std::move(key)) {}
    std::string id;
};
engine::Text* Label(std::string name, engine::Transform* parent, Place place, Key text, int fontSize,
                    engine::Color color = colour::kInk,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
engine::Button* Button(std::string name, engine::Transform* parent, Place place, engine::Color color,
                       Key caption, int fontSize, std::function<void()> onClick);
// A one-line hint saying what to do, white on a dark pill (returned); it shows and hides with its parent.
engine::Image* HintLine(std::string name, engine::Transform* parent, Place place, Key text, int fontSize);

// A click reaction that calls `method` on `target` while the target lives.
template <class T>
std::function<void()> Bind(T* target, void (T::*method)()) {
    engine::Ref<T> ref = target;
    return [ref, method] {
        if (T* t = ref.get()) (t->*method)();
    };
}

}  // namespace kit
