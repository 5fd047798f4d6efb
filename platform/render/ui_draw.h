#pragma once
// The interface's draw list: what the UI module wants on screen this frame, on top of the 3D scene.
//
// The RenderSystem owns one list (`RenderSystem::uiDrawList()`). The UI system clears and refills it in its
// render() (its System::order() is below RenderSystem::kOrder, so it runs first); the renderer then draws
// the list over every camera, ordered by `sortKey` (lower first) and, within a key, in the order added.
//
// Positions are screen pixels with the origin at the bottom-left. Texture coordinates follow texture.h
// (v = 0 at the bottom row). A null texture draws plain colour. Everything is alpha-blended.
//
// Shapes a quad cannot express (an image with a radial or partial fill, a rounded panel, a wheel slice) are
// sent as triangle lists: the UI module cuts the geometry itself and adds UiTriangles.
#include <memory>
#include <vector>

#include "platform/math/types.h"
#include "platform/render/texture.h"

namespace engine {

struct UiQuad {
    Vec2 corners[4];  // screen px: bottom-left, top-left, top-right, bottom-right
    Color color = Color::white();
    std::shared_ptr<Texture> texture;
    Vec4 uv{0, 0, 1, 1};  // u0, v0 at the bottom-left corner; u1, v1 at the top-right corner
    int sortKey = 0;

    // An upright rectangle from its bottom-left corner and size.
    static UiQuad rect(Vec2 bottomLeft, Vec2 size, Color color, std::shared_ptr<Texture> texture = nullptr,
                       Vec4 uv = {0, 0, 1, 1});
};

struct UiTriangles {
    std::vector<Vec2> positions;  // screen px, three per triangle
    std::vector<Vec2> uvs;        // one per position (empty: all zero)
    std::vector<Color> colors;    // one per position, multiplied with `color` (empty: white)
    Color color = Color::white();
    std::shared_ptr<Texture> texture;
    int sortKey = 0;
};

// A clip rectangle for what follows (screen px), e.g. a scrolling list; see UiDrawList::pushClip.
struct UiClip {
    Vec2 min{0, 0};
    Vec2 max{0, 0};
};

class UiDrawList {
  public:
    struct Vertex {
        Vec2 position;
        Vec2 uv;
        Color color;
        float textured = 1;  // 0: plain colour, the run's texture is not sampled
    };
    // A run of triangles sharing a texture and a clip rectangle. Plain colour (no texture) joins whatever
    // run it follows, so a panel's backings between its labels do not each cost a draw.
    struct Command {
        std::shared_ptr<Texture> texture;
        int sortKey = 0;
        size_t firstVertex = 0;
        size_t vertexCount = 0;
        bool clipped = false;
        UiClip clip;
    };

    void clear();
    void add(const UiQuad& quad);
    // Malformed lists (positions not a multiple of three, uvs or colors of another length) are logged and
    // skipped.
    void add(const UiTriangles& triangles);
    // Everything added until the matching popClip() is cut to `clip` (intersected with any outer clip).
    void pushClip(UiClip clip);
    void popClip();

    const std::vector<Vertex>& vertices() const { return vertices_; }
    // Commands in drawing order (by sort key, then as added).
    const std::vector<Command>& commands() const;
    bool empty() const { return commands_.empty(); }
    size_t triangleCount() const { return vertices_.size() / 3; }

  private:
    Command& commandFor(const std::shared_ptr<Texture>& texture, int sortKey);

    std::vector<Vertex> vertices_;
    mutable std::vector<Command> commands_;
    mutable bool sorted_ = true;
    std::vector<UiClip> clips_;
};

}  // namespace engine
