#pragma once
// A tiny software painter for interface pictures: filled shapes with smooth (supersampled) edges, painted
// over each other, then handed over as a texture. Coordinates are fractions of the picture (0..1), x to the
// right and y up, so a picture can be drawn once at any resolution.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/types.h"

namespace engine {
class Texture;
}

class Painter {
  public:
    Painter(int width, int height);

    void Fill(engine::Color color);
    void Circle(engine::Vec2 centre, float radius, engine::Color color);
    void Ring(engine::Vec2 centre, float radius, float thickness, engine::Color color);
    void Rect(engine::Vec2 min, engine::Vec2 max, engine::Color color);
    void RoundedRect(engine::Vec2 min, engine::Vec2 max, float radius, engine::Color color);
    // A band of `thickness` between two points, with round ends.
    void Line(engine::Vec2 a, engine::Vec2 b, float thickness, engine::Color color);
    // Any simple polygon (even-odd rule).
    void Polygon(const std::vector<engine::Vec2>& points, engine::Color color);

    std::shared_ptr<engine::Texture> ToTexture(std::string name) const;

  private:
    using Inside = std::function<bool(engine::Vec2)>;
    // Paints `color` where `inside` holds, within the box, 4 x 4 samples per pixel.
    void Shape(engine::Vec2 min, engine::Vec2 max, const Inside& inside, engine::Color color);
    void Blend(int x, int y, engine::Color color, float coverage);

    int width_, height_;
    std::vector<float> rgba_;  // premultiplied-free straight alpha, rows bottom first
};
