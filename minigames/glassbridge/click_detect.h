#pragma once
// Tap to jump. GlassClickDetect sits on the canvas's tap area: a press casts a ray from the main camera
// through the pressed point against the "Dirty" layer alone (the panels and the finish), so a jumper in
// front of a panel does not swallow the tap. GlassClickDetect1 sits on a panel or the finish itself and
// takes a tap on its own collider. Both then judge the tapped object the same way:
//   - before the last row is passed: the left or right panel of the player's next row, not broken, makes
//     the player jump there; any other panel is ignored;
//   - after it: the object tagged "Finish" steps the player onto the goal, unless the player is mid-jump,
//     falling, arrived or teleporting, or play has not begun.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/ui/ui_element.h"

namespace engine {
class GameObject;
}

namespace Game10 {

// What a tap on `tapped` does to the player (shared by both detectors).
void JudgeTap(const engine::GameObject& tapped, const std::string& tagFinish);

class GlassClickDetect : public engine::PointerReceiver {
  public:
    int layerDirty = -1;  // the layer of "Dirty", looked up when first active
    std::string tagFinish = "Finish";

    void onStart() override;
    void pointerPressed(engine::Vec2 screen) override;
    void pointerReleased(engine::Vec2, bool) override {}
};

class GlassClickDetect1 : public engine::Behaviour {
  public:
    int layerDirty = -1;  // looked up when first active, not used
    std::string tagFinish = "Finish";

    void onStart() override;
    void onTap() override;
};

// The layer of the panels and the finish.
inline constexpr const char* kLayerDirty = "Dirty";

}  // namespace Game10
