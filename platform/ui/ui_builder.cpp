/*
 * Each builder creates an object under the given parent, adds a RectTransform and sets its layout
 * before returning, so callers receive an element that is already placed.
 */
#include "platform/ui/ui_builder.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace engine {

GameObject* createCanvas(std::string name, int sortingOrder, Transform* parent) {
    GameObject* g = GameObject::create(std::move(name), parent);
    g->addComponent<RectTransform>()->fillParent();
    // The order is set after the component is added; UiSystem reads it afresh whenever it sorts,
    // so that is early enough.
    g->addComponent<Canvas>()->sortingOrder = sortingOrder;
    return g;
}

RectTransform* createRect(std::string name, Transform* parent, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject* g = GameObject::create(std::move(name), parent);
    auto* rt = g->addComponent<RectTransform>();
    rt->place(anchor, position, size);
    return rt;
}

RectTransform* createStretchedRect(std::string name, Transform* parent) {
    GameObject* g = GameObject::create(std::move(name), parent);
    auto* rt = g->addComponent<RectTransform>();
    rt->fillParent();
    return rt;
}

}  // namespace engine
