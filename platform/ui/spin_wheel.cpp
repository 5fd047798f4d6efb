/*
 * Draws a wheel of equal slices and spins it to a piece picked at random by weight. spin() picks
 * the winner first and works out the angle that brings it under the pointer; onUpdate then eases
 * angle_ to that target and reports the piece when the time is up. The segments are painted
 * straight from angle_, while labels and icons are child objects under "Pieces" that are turned to
 * match and rebuilt when their signature changes. Angles are degrees clockwise from the top.
 */
#include "platform/ui/spin_wheel.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/ui_draw.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace engine {
namespace {

constexpr int kArcSteps = 96;  // triangles around the whole wheel
constexpr float kLabelRadius = 0.72f;
constexpr float kIconRadius = 0.45f;

// Negative, NaN and infinite weights count as 0. The total and the draw both go through here, so
// they agree on which pieces can win.
float chanceOf(const WheelPiece& p) {
    return std::isfinite(p.Chance) && p.Chance > 0 ? p.Chance : 0.0f;
}

// A point at `clockwiseDegrees` from the top, `radius` from `centre`.
Vec2 onCircle(Vec2 centre, float radius, float clockwiseDegrees) {
    // Cosine and sine measure counter-clockwise from the right, hence 90 minus the angle: 0 gives
    // the top, 90 the right.
    const float r = glm::radians(90.0f - clockwiseDegrees);
    return centre + radius * Vec2(std::cos(r), std::sin(r));
}

Color colorFromHex(unsigned rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, 1.0f};
}

}  // namespace

SpinWheel::SpinWheel() {
    for (unsigned rgb :
         {0xF94144u, 0xF8961Eu, 0xF9C74Fu, 0x90BE6Du, 0x43AA8Bu, 0x4D908Eu, 0x577590u, 0x9B5DE5u})
        segmentColors.push_back(colorFromHex(rgb));
}

float SpinWheel::totalChance() const {
    float total = 0;
    for (const auto& p : pieces) total += chanceOf(p);
    return total;
}

int SpinWheel::pieceForDraw(float r) const {
    float cumulative = 0;
    int lastWinnable = -1;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const float c = chanceOf(pieces[i]);
        if (c <= 0) continue;
        cumulative += c;
        lastWinnable = static_cast<int>(i);
        if (r < cumulative) return lastWinnable;
    }
    return lastWinnable;
}

float SpinWheel::angle() const {
    // fmod keeps the sign of its argument, so -30 comes out as -30 and is lifted to 330.
    const float a = std::fmod(angle_, 360.0f);
    return a < 0 ? a + 360.0f : a;
}

void SpinWheel::spin() {
    // A call during a spin is ignored, so the winner and target stay fixed until it ends.
    if (spinning_) return;
    const float total = totalChance();
    if (pieces.empty() || total <= 0) {
        log::warn("ui: the spin wheel '" + name() + "' has no piece that can be won, so it does not spin");
        return;
    }
    picked_ = pieceForDraw(Random::range(0.0f, total));
    // Slices are equal whatever the weights; a piece's chance affects only the draw.
    const float slice = 360.0f / static_cast<float>(pieces.size());
    // Piece i's centre sits at i * slice + angle clockwise from the top, so it is under the pointer when the
    // wheel's angle is -i * slice (mod 360).
    const float landing = std::fmod(360.0f - picked_ * slice, 360.0f);
    // Folded into one turn first, so the angle does not grow from spin to spin and lose float
    // precision.
    startAngle_ = angle_ = angle();
    // Adding 720 keeps the dividend positive, so the wheel only goes forward. With 8 pieces and
    // piece 2 picked, landing is 270; from 300 that is 330 ahead, and with 5 full turns the target
    // is 2430, which is 270 again.
    const float ahead = std::fmod(landing - startAngle_ + 720.0f, 360.0f);
    targetAngle_ = startAngle_ + 360.0f * static_cast<float>(std::max(0, fullTurns)) + ahead;
    elapsed_ = 0;
    spinning_ = true;
    if (onSpinStart) onSpinStart();
}

void SpinWheel::onStart() {
    syncPieceViews();
}

void SpinWheel::onUpdate() {
    if (!spinning_) return;
    elapsed_ += Time::deltaTime();
    // A duration of zero or less ends the spin on its first update.
    const float t = spinDuration > 0 ? std::min(1.0f, elapsed_ / spinDuration) : 1.0f;
    angle_ = startAngle_ + (targetAngle_ - startAngle_) * evaluate(ease, t);
    if (GameObject* views = gameObject()->find("Pieces")) {
        views->transform()->setLocalEulerAngles({0, 0, -angle()});
        orientLabels(*views);
    }
    if (t < 1.0f) return;
    // Cleared before the callback, so onSpinEnd may start the next spin.
    spinning_ = false;
    angle_ = angle();
    if (picked_ < 0 || picked_ >= static_cast<int>(pieces.size())) return;  // pieces replaced mid-spin
    // A copy, so it stays valid if the callback replaces `pieces`.
    const WheelPiece won = pieces[static_cast<size_t>(picked_)];
    if (onSpinEnd) onSpinEnd(won);
}

void SpinWheel::onLateUpdate() {
    syncPieceViews();
}

// Covers what the child objects are built from. Chances and segment colours are left out because
// no child shows them. Sizes are rounded, so a tiny change does not force a rebuild, and icons are
// compared by address.
std::string SpinWheel::viewSignature() const {
    std::string s;
    const RectTransform* rt = RectTransform::of(*gameObject());
    if (rt) {
        const Rect r = rt->rect();
        s += std::to_string(std::lround(r.width)) + "x" + std::to_string(std::lround(r.height)) + "|";
    }
    s += std::to_string(labelFontSize) + "|" + std::to_string(std::lround(iconSize)) + "|" +
         std::to_string(labelColor.r) + std::to_string(labelColor.g) + std::to_string(labelColor.b) +
         std::to_string(labelColor.a) + "|";
    for (const auto& p : pieces)
        s += p.Label + "\x1f" + std::to_string(reinterpret_cast<uintptr_t>(p.Icon.get())) + "\x1e";
    return s;
}

void SpinWheel::syncPieceViews() {
    const RectTransform* rt = RectTransform::of(*gameObject());
    if (!rt) return;
    const std::string signature = viewSignature();
    if (signature == builtSignature_) return;
    builtSignature_ = signature;

    GameObject* views = gameObject()->find("Pieces");
    if (!views) {
        views = GameObject::create("Pieces", transform());
        views->addComponent<RectTransform>()->fillParent();
    }
    while (views->childCount() > 0) destroy(views->child(0));
    // A rebuild can happen in mid-spin or after one, so the views take the current angle at once.
    views->transform()->setLocalEulerAngles({0, 0, -angle()});

    const Rect r = rt->rect();
    const float radius = std::min(r.width, r.height) * 0.5f;
    if (pieces.empty() || radius <= 0) return;
    const float slice = 360.0f / static_cast<float>(pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
        GameObject* piece = GameObject::create("Piece" + std::to_string(i), views->transform());
        piece->addComponent<RectTransform>()->fillParent();
        // Each piece fills the wheel and turns about its centre, which lets label and icon simply
        // be placed straight up. Piece 2 of 8 is turned 90 degrees clockwise.
        piece->transform()->setLocalEulerAngles({0, 0, -slice * static_cast<float>(i)});

        GameObject* label = GameObject::create("Label", piece->transform());
        // The width of the slice at the label's distance: 8 pieces on a radius of 200 give about
        // 110 units. The minimum of 40 also covers a single piece, where the sine is about 0.
        const float labelWidth =
            std::max(40.0f, 2.0f * radius * kLabelRadius * std::sin(glm::radians(slice * 0.5f)));
        label->addComponent<RectTransform>()->place({0.5f, 0.5f}, {0, radius * kLabelRadius},
                                                    {labelWidth, labelFontSize * 1.5f});
        auto* text = label->addComponent<Text>(pieces[i].Label, labelFontSize);
        text->color = labelColor;
        text->wrap = false;

        if (pieces[i].Icon) {
            GameObject* icon = GameObject::create("Icon", piece->transform());
            icon->addComponent<RectTransform>()->place({0.5f, 0.5f}, {0, radius * kIconRadius},
                                                       {iconSize, iconSize});
            icon->addComponent<Image>()->setTexture(pieces[i].Icon);
            // Graphics take presses by default; the icon must not catch those meant for what lies
            // below.
            icon->getComponent<Image>()->raycastTarget = false;
        }
    }
    orientLabels(*views);
}

// Matches children to pieces by index, so it relies on syncPieceViews creating them in piece
// order.
void SpinWheel::orientLabels(GameObject& views) const {
    if (pieces.empty()) return;
    const float slice = 360.0f / static_cast<float>(pieces.size());
    for (int i = 0; i < views.childCount() && i < static_cast<int>(pieces.size()); ++i) {
        GameObject* label = views.child(i)->find("Label");
        if (!label) continue;
        // Where the piece's centre is now, clockwise from the top; in the lower half its label turns round.
        const float at = std::fmod(slice * static_cast<float>(i) + angle(), 360.0f);
        label->transform()->setLocalEulerAngles({0, 0, at > 90.0f && at < 270.0f ? 180.0f : 0.0f});
    }
}

void SpinWheel::paint(UiDrawList& list, const UiPaintContext& context) {
    const Rect& r = context.placement.rect;
    const float radius = std::min(r.width, r.height) * 0.5f;
    if (pieces.empty() || radius <= 0) return;
    const Affine2& m = context.placement.toScreen;
    const Vec2 centre = r.center();
    const float slice = 360.0f / static_cast<float>(pieces.size());
    // 8 pieces get 12 triangles each; above 48 pieces the minimum of 2 applies.
    const int steps = std::max(2, kArcSteps / static_cast<int>(pieces.size()));
    for (size_t i = 0; i < pieces.size(); ++i) {
        UiTriangles t;
        t.color = tinted(segmentColors.empty() ? Color::white() : segmentColors[i % segmentColors.size()],
                         context.tint);
        t.sortKey = context.sortKey;
        // Starts half a slice early so that the piece's centre lies at i * slice + angle, the same
        // rule that spin() and the labels use.
        const float from = angle() + slice * (static_cast<float>(i) - 0.5f);
        for (int s = 0; s < steps; ++s) {
            t.positions.push_back(m.apply(centre));
            t.positions.push_back(m.apply(onCircle(centre, radius, from + slice * s / steps)));
            t.positions.push_back(m.apply(onCircle(centre, radius, from + slice * (s + 1) / steps)));
        }
        list.add(t);
    }
    // The pointer leaves out angle(), so it stays at the top while the wheel turns beneath it. Its
    // tip points down into the wheel: at a radius of 200 it reaches 19.2 units inside the rim, and
    // its base sits 12.8 above it.
    if (showPointer) {
        const float w = radius * 0.09f, h = radius * 0.16f;
        UiTriangles p;
        p.color = tinted(pointerColor, context.tint);
        p.sortKey = context.sortKey;
        p.positions = {m.apply({centre.x - w, centre.y + radius + h * 0.4f}),
                       m.apply({centre.x + w, centre.y + radius + h * 0.4f}),
                       m.apply({centre.x, centre.y + radius - h * 0.6f})};
        list.add(p);
    }
}

}  // namespace engine
