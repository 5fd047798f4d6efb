#pragma once
// SpinWheel: a prize wheel of coloured slices, each with a label and an optional icon, under a pointer at
// the top.
//
// `spin()` picks a piece by the pieces' chances with one draw of the shared random generator,
//   r = Random::range(0.0f, total of the chances), the piece whose cumulative chance first exceeds r
//   (r equal to the total, which an inclusive float range can give, goes to the last piece that can win),
// then turns the wheel clockwise `fullTurns` whole turns plus the angle that brings the picked piece's
// centre under the pointer, easing out over `spinDuration` seconds of game time (scaled: it stands still
// while the game is paused). `onSpinStart` runs inside spin(); `onSpinEnd(piece)` runs on the frame the
// wheel stops, after which the wheel can spin again (also from inside onSpinEnd). A spin asked for while
// one runs is ignored; a wheel with no piece that can win logs a warning and does not spin.
// Pieces with a chance of zero (or below, or NaN) are drawn but never won.
//
// Pieces sit clockwise from the top in list order: piece 0 is under the pointer at angle 0. Their labels and
// icons are child objects the wheel makes ("Pieces/Piece<i>/Label", ".../Icon") and turns with it; a label in
// the lower half of the wheel is turned round so that it never reads upside down.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/easing.h"
#include "platform/render/texture.h"
#include "platform/ui/ui_element.h"

namespace engine {

class GameObject;

struct WheelPiece {
    int Index = 0;
    int Amount = 0;
    std::string Label;
    std::shared_ptr<Texture> Icon;
    float Chance = 1.0f;
};

class SpinWheel final : public Behaviour, public UiPaintable {
  public:
    std::vector<WheelPiece> pieces;
    float spinDuration = 6.0f;  // seconds of game time
    int fullTurns = 5;
    Ease ease = Ease::OutCubic;
    std::function<void()> onSpinStart;
    std::function<void(const WheelPiece&)> onSpinEnd;

    std::vector<Color> segmentColors;  // cycled over the pieces; see the constructor for the defaults
    Color labelColor = Color::white();
    int labelFontSize = 44;
    float iconSize = 110.0f;  // canvas units
    bool showPointer = true;
    Color pointerColor{1.0f, 0.85f, 0.2f, 1.0f};

    SpinWheel();

    void spin();
    bool isSpinning() const { return spinning_; }
    // The wheel's turn now, in degrees clockwise, 0..360.
    float angle() const;
    // The list position of the piece a draw of `r` in [0, totalChance()] picks; -1 when none can win.
    int pieceForDraw(float r) const;
    float totalChance() const;

    void onStart() override;
    void onUpdate() override;
    void onLateUpdate() override;
    void paint(UiDrawList& list, const UiPaintContext& context) override;

  private:
    // Makes the label and icon objects again when the pieces or the wheel's size changed.
    void syncPieceViews();
    // Each label reads the right way up: one whose piece is in the lower half of the wheel now is turned
    // round, as the lower labels of a printed wheel are, so none is ever upside down.
    void orientLabels(GameObject& views) const;
    std::string viewSignature() const;

    bool spinning_ = false;
    float angle_ = 0;  // may exceed 360 while spinning
    float startAngle_ = 0, targetAngle_ = 0;
    float elapsed_ = 0;
    int picked_ = -1;
    std::string builtSignature_;
};

}  // namespace engine
