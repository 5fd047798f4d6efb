#pragma once
// The pictures of the shell's interface, drawn in code: one emblem per mini-game, the currency icons, the
// curtain's bun, rounded panels and the background gradient. Each picture is made once per process and
// shared (textures are never changed after they are drawn).
#include <memory>
#include <string_view>

#include "platform/math/types.h"

namespace engine {
class Image;
class Texture;
}  // namespace engine

namespace pictures {

// The emblem of a mini-game scene ("14_Match_Two" ...); a plain badge for a scene it does not know.
std::shared_ptr<engine::Texture> GameEmblem(std::string_view sceneName);
std::shared_ptr<engine::Texture> Star();
std::shared_ptr<engine::Texture> Cash();     // a gold coin
std::shared_ptr<engine::Texture> Hand();     // a pointing hand: "tap here"
std::shared_ptr<engine::Texture> Logo();     // the game's badge on the splash
std::shared_ptr<engine::Texture> AdBadge();  // a play triangle: "watch an advertisement"
std::shared_ptr<engine::Texture> Lock();
std::shared_ptr<engine::Texture> Bun();  // the picture of the closed curtain
std::shared_ptr<engine::Texture> HomeIcon();
std::shared_ptr<engine::Texture> WheelIcon();  // a small prize wheel
// Shows a white rounded rectangle with corners of `radius` canvas units on `image` (tinted by its colour),
// `size` its size in canvas units (a radius above half its shorter side makes the ends round). The picture is
// one corner of each radius, sliced: it fits the image at any size, also when the image is resized later.
void ShowRoundedPanel(engine::Image& image, engine::Vec2 size, float radius);
// A vertical gradient from `top` to `bottom`.
std::shared_ptr<engine::Texture> Gradient(engine::Color top, engine::Color bottom);

}  // namespace pictures
