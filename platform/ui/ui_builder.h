#pragma once
// Small builders for interface trees, for scene builders and tests.
#include <string>

#include "platform/math/types.h"

namespace engine {

class GameObject;
class RectTransform;
class Transform;

// A root canvas (Canvas and RectTransform) as a root of the scene being built (or the active scene), or
// under `parent`.
GameObject* createCanvas(std::string name, int sortingOrder = 0, Transform* parent = nullptr);
// An interface object under `parent` with a RectTransform of `size` canvas units whose pivot (at `anchor`,
// a fraction of the parent's rectangle) lies `position` from that anchor point.
RectTransform* createRect(std::string name, Transform* parent, Vec2 anchor = {0.5f, 0.5f},
                          Vec2 position = {0, 0}, Vec2 size = {100, 100});
// An interface object stretched over the whole of `parent`.
RectTransform* createStretchedRect(std::string name, Transform* parent);

}  // namespace engine
