/*
 * Builds a skill wheel card from a look description and wires its parts together. The SkillWheel
 * component sits on the card itself and drives a SpinWheel on a child object; the spin buttons
 * call the former, and the start of a spin raises the tap guard. Handlers that run later hold Refs
 * or copied values, because the look is only borrowed for the build.
 */
#include "minigames/redlight/skill_wheel_panel.h"

#include <string>

#include "minigames/common/skill_wheel.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shell/interface/pictures.h"
#include "shell/interface/ui_kit.h"
#include "shell/text/language.h"

namespace Game2 {

using kit::T;

SkillWheelCard BuildSkillWheelCard(engine::Transform* canvas, const SkillWheelCardLook& look,
                                   std::function<void()> onClose) {
    engine::Image* card =
        kit::Panel(look.name, canvas, {look.anchor, look.position, look.size}, look.panel, 48);
    auto* wheel = card->gameObject()->addComponent<SkillWheel>();
    wheel->SpinTime = look.spinTime;
    // While the wheel turns, a clear guard over the whole screen holds every other tap (tap-to-play
    // included), so the match cannot begin under a spinning wheel.
    engine::Image* guard =
        kit::Panel("SpinGuard", T(card), {{0.5f, 0.5f}, {0, 0}, {4000, 5000}}, {0, 0, 0, 0});
    // Starts inactive so that the card's surroundings take taps until a spin begins. As a child of
    // the card it also goes when the card goes.
    guard->gameObject()->setActive(false);
    kit::Label("Title", T(card), {{0.5f, 1}, {0, -20}, {look.size.x - 360, 80}}, look.title, 56,
               look.titleColor);
    wheel->TxtLevel = kit::Label("TxtLevel", T(card), {{0, 1}, {28, -28}, {170, 60}}, "", 36, look.titleColor,
                                 engine::TextAnchor::MiddleLeft);

    engine::RectTransform* wheelRect =
        kit::Rect("Wheel", T(card), {{0.5f, 1}, {0, -105}, {look.wheelSize, look.wheelSize}});
    auto* spin = wheelRect->gameObject()->addComponent<engine::SpinWheel>();
    spin->pieces = look.pieces;
    // An empty list leaves the SpinWheel's own colours in place.
    if (!look.segmentColors.empty()) spin->segmentColors = look.segmentColors;
    spin->labelFontSize = 30;
    spin->iconSize = 70;
    // The same look.spinTime goes to SkillWheel and SpinWheel, so both count the same length;
    // changing one alone would put them out of step.
    spin->spinDuration = static_cast<float>(look.spinTime);
    const engine::Ref<engine::GameObject> guardObject = guard->gameObject();
    spin->onSpinStart = [guardObject] {
        if (guardObject) guardObject->setActive(true);
    };
    wheel->SpinWheel = spin;

    engine::RectTransform* row = kit::Rect("Buttons", T(card), {{0.5f, 0}, {0, 24}, {look.size.x - 60, 120}});
    // The whole row is handed over, not a single button, so free and paid cards are treated alike
    // by the wheel.
    wheel->GOBtnSpin = row->gameObject();
    const engine::Ref<SkillWheel> self = wheel;
    if (look.paid) {
        // Copied because the tap comes after this function has returned, when look may no longer
        // exist. The label and the handler use the same copy, so the number shown is the fee
        // passed on.
        const int fee = look.fee;
        engine::Button* stars =
            kit::Button("BtnSpinStars" + look.suffix, T(row), {{0.25f, 0.5f}, {0, 0}, {400, 120}},
                        kit::colour::kGold, lang::Tr("redlight.spin_medals", {fee}), 44, [self, fee] {
                            if (self) self->OnWheelClickWithFee(fee);
                        });
        kit::Icon("Star", T(stars), {{0, 0.5f}, {20, 0}, {64, 64}}, pictures::Star());
        engine::Button* ads = kit::Button(
            "BtnSpinAds" + look.suffix, T(row), {{0.75f, 0.5f}, {0, 0}, {400, 120}}, kit::colour::kAds,
            kit::Key("redlight.spin_ads"), 44, kit::Bind(wheel, &SkillWheel::OnWheelClickWithAds));
        kit::Icon("Ad", T(ads), {{0, 0.5f}, {20, 0}, {64, 64}}, pictures::AdBadge());
    } else {
        kit::Button("BtnSpin" + look.suffix, T(row), {{0.5f, 0.5f}, {0, 0}, {480, 120}}, kit::colour::kGo,
                    kit::Key("spin.free"), 50, kit::Bind(wheel, &SkillWheel::OnWheelClickNoFee));
    }
    // The close button is made last and filled in afterwards. The pointers returned are plain and
    // do not keep the objects alive, so they must not be used once the card is destroyed.
    SkillWheelCard made{wheel, row->gameObject(), nullptr};
    made.close = kit::Button("BtnClose" + look.suffix, T(card), {{1, 1}, {-20, -20}, {90, 90}},
                             kit::colour::kDanger, "X", 48, std::move(onClose));
    return made;
}

}  // namespace Game2
