#pragma once
// Image: a rectangle of colour, or of a texture (or part of one, a Sprite) tinted by the colour.
//
// A Filled image shows only part of itself, `fillAmount` (0..1) of it:
//   Horizontal  from the left (fillOrigin Left) or from the right (Right), the texture staying in place;
//   Vertical    from the bottom (Bottom) or the top (Top);
//   Radial360   a pie from the top centre, clockwise (or counter-clockwise), e.g. a countdown ring.
// A fill amount outside 0..1 is clamped; NaN counts as 0.
//
// A Sliced image keeps its texture's corners at their size and stretches the edges and the middle between
// them, so one small picture of a rounded shape serves every size: `sliceBorder` is the corners' width and
// height in texture pixels (left, bottom, right, top) and `slicePixelsPerUnit` how many texture pixels make
// one unit of the rectangle. Corners that do not fit the rectangle are cut where they meet (not scaled).
#include <memory>
#include <vector>

#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"

namespace engine {

enum class ImageType { Simple, Filled, Sliced };
enum class FillMethod { Horizontal, Vertical, Radial360 };
enum class FillOrigin { Left, Right, Bottom, Top };

// Triangles in the image's own rectangle units (three positions per triangle) with texture coordinates.
struct ImageGeometry {
    std::vector<Vec2> positions;
    std::vector<Vec2> uvs;
    // The covered area in rectangle units squared.
    float area() const;
};

class Image final : public Graphic {
  public:
    Sprite sprite;  // its texture null: plain colour
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;
    float fillAmount = 1.0f;
    Vec4 sliceBorder{0, 0, 0, 0};
    float slicePixelsPerUnit = 1.0f;

    // Shows the whole of `texture` (null: plain colour); a sliced image becomes a simple one.
    void setTexture(std::shared_ptr<Texture> texture);
    // Shows `texture` sliced (see above); `border` in its pixels, `pixelsPerUnit` of them to a unit.
    void setSlicedTexture(std::shared_ptr<Texture> texture, Vec4 border, float pixelsPerUnit);

    // The triangles this image covers inside `rect` (its own rectangle).
    ImageGeometry geometry(const Rect& rect) const;
    void paint(UiDrawList& list, const UiPaintContext& context) override;
};

}  // namespace engine
