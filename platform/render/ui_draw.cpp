/*
 * Gathers quads and triangle lists into one vertex array and a list of commands that each cover a
 * run of it. An add first gets a command from commandFor, then appends its vertices and raises
 * that command's count, so a run stays contiguous. The innermost clip is copied into a command
 * when it is opened. Sorting waits until commands() is read and moves commands but not vertices,
 * since each command carries its own first vertex.
 */
#include "platform/render/ui_draw.h"

#include <algorithm>

#include "platform/core/log.h"

namespace engine {
namespace {

bool sameClip(const UiDrawList::Command& c, bool clipped, const UiClip& clip) {
    if (c.clipped != clipped) return false;
    return !clipped || (c.clip.min == clip.min && c.clip.max == clip.max);
}

}  // namespace

UiQuad UiQuad::rect(Vec2 bottomLeft, Vec2 size, Color color, std::shared_ptr<Texture> texture, Vec4 uv) {
    UiQuad q;
    q.corners[0] = bottomLeft;
    q.corners[1] = bottomLeft + Vec2(0, size.y);
    q.corners[2] = bottomLeft + size;
    q.corners[3] = bottomLeft + Vec2(size.x, 0);
    q.color = color;
    q.texture = std::move(texture);
    q.uv = uv;
    return q;
}

// Open clips go too, so a push left unmatched does not cut the next frame's shapes.
void UiDrawList::clear() {
    vertices_.clear();
    commands_.clear();
    clips_.clear();
    sorted_ = true;
}

UiDrawList::Command& UiDrawList::commandFor(const std::shared_ptr<Texture>& texture, int sortKey) {
    const bool clipped = !clips_.empty();
    const UiClip clip = clipped ? clips_.back() : UiClip{};
    // Consecutive additions with the same texture, key and clip share one command (one draw call).
    if (!commands_.empty()) {
        Command& last = commands_.back();
        // Once commands() has sorted the list, the last command may not own the newest vertices;
        // growing it then would draw another run's triangles, hence the check that its run ends
        // the array.
        if (last.sortKey == sortKey && sameClip(last, clipped, clip) &&
            last.firstVertex + last.vertexCount == vertices_.size()) {
            if (last.texture == texture || !texture) return last;
            if (!last.texture) {
                last.texture = texture;  // a run of plain colour takes the first texture after it
                return last;
            }
        }
        // The last command holds the highest key while the list is sorted, so one comparison is
        // enough: keys 0, 5, 3 clear the flag at 3.
        if (sortKey < last.sortKey) sorted_ = false;
    }
    commands_.push_back({texture, sortKey, vertices_.size(), 0, clipped, clip});
    return commands_.back();
}

void UiDrawList::add(const UiQuad& quad) {
    Command& c = commandFor(quad.texture, quad.sortKey);
    const Vec2 uvs[4] = {
        {quad.uv.x, quad.uv.y}, {quad.uv.x, quad.uv.w}, {quad.uv.z, quad.uv.w}, {quad.uv.z, quad.uv.y}};
    // BL, TL, TR and BL, TR, BR.
    const float textured = quad.texture ? 1.0f : 0.0f;
    for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back({quad.corners[i], uvs[i], quad.color, textured});
    c.vertexCount += 6;
}

void UiDrawList::add(const UiTriangles& t) {
    const size_t n = t.positions.size();
    if (n % 3 != 0 || (!t.uvs.empty() && t.uvs.size() != n) || (!t.colors.empty() && t.colors.size() != n)) {
        log::warn("ui draw: a triangle list of " + std::to_string(n) + " positions, " +
                  std::to_string(t.uvs.size()) + " uvs and " + std::to_string(t.colors.size()) +
                  " colours does not add up; skipped");
        return;
    }
    // Leaves before commandFor, which would otherwise open a command without vertices.
    if (n == 0) return;
    Command& c = commandFor(t.texture, t.sortKey);
    const float textured = t.texture ? 1.0f : 0.0f;
    for (size_t i = 0; i < n; ++i) {
        Color color = t.color;
        if (!t.colors.empty()) {
            const Color& v = t.colors[i];
            color = {color.r * v.r, color.g * v.g, color.b * v.b, color.a * v.a};
        }
        vertices_.push_back({t.positions[i], t.uvs.empty() ? Vec2(0, 0) : t.uvs[i], color, textured});
    }
    c.vertexCount += n;
}

void UiDrawList::pushClip(UiClip clip) {
    if (!clips_.empty()) {
        const UiClip& outer = clips_.back();
        clip.min = glm::max(clip.min, outer.min);
        // Keeps max from falling below min when the rectangles do not meet: outer 0 to 10 with
        // inner 20 to 30 gives 20 to 20, an empty clip.
        clip.max = glm::max(glm::min(clip.max, outer.max), clip.min);
    }
    clips_.push_back(clip);
}

void UiDrawList::popClip() {
    if (clips_.empty()) {
        log::warn("ui draw: popClip without a pushClip; ignored");
        return;
    }
    clips_.pop_back();
}

const std::vector<UiDrawList::Command>& UiDrawList::commands() const {
    if (!sorted_) {
        // Blending depends on order, so equal keys must keep the order they were added in; a plain
        // sort could swap them.
        std::stable_sort(commands_.begin(), commands_.end(),
                         [](const Command& a, const Command& b) { return a.sortKey < b.sortKey; });
        sorted_ = true;
    }
    return commands_;
}

}  // namespace engine
