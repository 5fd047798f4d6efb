#pragma once
// How a backend turns a frame into draw commands, shared by the GL backend (which draws that way) and the
// render system's counts (which report what drawing costs, even headless where nothing is drawn).
//
// Neighbouring items that share a mesh, a texture and a material look (see-through, unlit, two-sided)
// are one instanced draw; each keeps its own matrix, colour and texture placement. Items of one look
// sit next to each other in the solid list (the render system groups them), so a crowd of figures
// whose parts have their own colour copies still draws each kind of part once.
#include <cstddef>
#include <vector>

#include "platform/render/render_backend.h"

namespace engine {

// True when `a` and `b` draw with the same shader state (their colours may differ).
bool sameLook(const Material& a, const Material& b);
// True when `b` can join the instanced draw of `a`.
bool drawnTogether(const DrawItem& a, const DrawItem& b);
// One past the last item drawn in the same command as items[begin].
size_t batchEnd(const std::vector<DrawItem>& items, size_t begin);

// Where a pass is seen from, for choosing how finely its rounded primitives are drawn.
struct DetailView {
    Mat4 viewProjection{1.0f};
    float pixelsPerUnit = 0;  // screen pixels per world unit at a clip w of 1 (0: always the full mesh)
    static DetailView of(const CameraPass& pass, int heightPixels);
};

// The rounded primitives' level of detail (Mesh::primitive(type, detail)) for `item`: the coarsest whose
// outline strays from the true curve by at most a third of a pixel on screen; 0 for every other mesh and
// for items at or behind the eye.
int detailLevel(const DrawItem& item, const DetailView& view);

// One draw of a batch: its mesh (the items' own or a coarser version of it) and its items, as a range of
// `order`.
struct BatchDraw {
    std::shared_ptr<const Mesh> mesh;
    size_t first = 0, count = 0;
};
// Appends the draws of the batch items[begin, end) to `draws` and its items' indices, in drawing order, to
// `order`. A batch of a rounded primitive draws once per level of detail its items need, solid items grouped
// by level; see-through ones keep their far-to-near order (`keepOrder`) and draw once, at the finest level
// any of them needs.
void splitBatch(const std::vector<DrawItem>& items, size_t begin, size_t end, const DetailView& view,
                bool keepOrder, std::vector<size_t>& order, std::vector<BatchDraw>& draws);

// Interface pictures small enough, clamped and smooth, share one atlas texture (see gl_ui_atlas.h).
bool uiSharesAtlas(const Texture& texture);
// True when interface command `next` joins the draw of `previous`: both plain or in the atlas, one clip.
bool uiDrawnTogether(const UiDrawList::Command& previous, const UiDrawList::Command& next);

struct DrawCounts {
    int drawCalls = 0;       // draw commands: scene batches, the sky, interface runs
    int uiDrawCalls = 0;     // of those, the interface's
    int instances = 0;       // scene items drawn (each batch draws one or more)
    int triangles = 0;       // scene and interface
    int stateChanges = 0;    // material look, texture and clip changes between draws
    int programChanges = 0;  // shader program switches
};

// What drawing `frame` and `ui` takes, counted the way the GL backend draws them.
DrawCounts countDraws(const RenderFrame& frame, const UiDrawList& ui);

}  // namespace engine
