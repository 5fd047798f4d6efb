#pragma once
// The card of a skill wheel, built in code for any game with skill wheels: a title, the wheel, its spin
// buttons and a close control, on a canvas of the caller's. A free card has one spin button; a paid card has
// a star button (its fee on it) and an advertisement button. The caller gives the wheel its host.
//
// While the wheel turns, a clear guard over the screen holds every other tap until the card goes.
// Objects (for taps by name): <name>/Title, <name>/TxtLevel (the shell's level label), <name>/Wheel,
// <name>/Buttons/BtnSpin<suffix>, BtnSpinStars<suffix>, BtnSpinAds<suffix>, and <name>/BtnClose<suffix>.
#include <functional>
#include <string>
#include <vector>

#include "platform/math/types.h"
#include "platform/ui/spin_wheel.h"

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine

namespace minigames {
class SkillWheel;
}  // namespace minigames

namespace Game2 {

using minigames::SkillWheel;

struct SkillWheelCardLook {
    std::string name;                        // the card's object, e.g. "SkillWheelFree"
    std::string suffix;                      // ends the buttons' names, e.g. "Free"
    std::string title;                       // e.g. "免费技能转盘"
    bool paid = false;                       // star and advertisement buttons instead of the free one
    int fee = 2;                             // stars of the star button
    int spinTime = 5;                        // seconds a spin lasts
    std::vector<engine::WheelPiece> pieces;  // index = skill index
    std::vector<engine::Color> segmentColors;
    engine::Vec2 anchor{0.5f, 1.0f};  // where the card hangs on its canvas (its top centre by default)
    engine::Vec2 position{0, -250};
    engine::Vec2 size{960, 700};
    float wheelSize = 430;
    engine::Color panel{1.0f, 0.98f, 0.94f, 0.97f};
    engine::Color titleColor{0.15f, 0.16f, 0.22f, 1};
};

struct SkillWheelCard {
    SkillWheel* wheel = nullptr;            // on the card's object
    engine::GameObject* buttons = nullptr;  // the row of spin buttons (the wheel's GOBtnSpin)
    engine::Button* close = nullptr;
};

// Builds the card under `canvas`; `onClose` runs when the close control is tapped.
SkillWheelCard BuildSkillWheelCard(engine::Transform* canvas, const SkillWheelCardLook& look,
                                   std::function<void()> onClose);

}  // namespace Game2
