// The on-screen joystick: axes from the finger's offset, dead zone, release, the three kinds, snapping
// and the scripted joystick taking precedence.
#include <cmath>

#include "platform/ui/joystick.h"
#include "platform/ui/rect_transform.h"
#include "tests/platform/ui/ui_fixture.h"

using namespace engine;

namespace {

// Presses, moves and releases a finger at screen points around a joystick and reads the axes back
// after each step. Offsets are written as parts of the radius, so the expected axis is mostly that
// same fraction. Each test gets its stick from a shared helper that builds a new canvas, and the
// finger stays down between calls until it is released.
constexpr float kRadius = 150;
const Vec2 kAreaCentre{540, 800};  // the area spans 140..940 x 400..1200 (pixels = canvas units here)

class Stick : public uitest::UiFixture {
  protected:
    template <class T = Joystick>
    T* make() {
        GameObject* canvas = createCanvas("Canvas");
        RectTransform* area = createRect("Stick", canvas->transform(), {0.5f, 0}, {0, 400}, {800, 800});
        auto* j = area->gameObject()->addComponent<T>();
        j->backgroundRadius = kRadius;
        return j;
    }
    // The background centre on screen.
    Vec2 centreOnScreen(const Joystick& j) {
        // The background centre is in the rectangle's own space and must be mapped to the screen
        // before it can be compared with a finger position.
        return RectTransform::of(*j.gameObject())->localToScreen().apply(j.backgroundCenter());
    }
};

void expectAxes(const Joystick& j, float h, float v) {
    EXPECT_NEAR(j.horizontal(), h, 1e-4f);
    EXPECT_NEAR(j.vertical(), v, 1e-4f);
}

}  // namespace

TEST_F(Stick, AxesFollowTheFingerAreCutToOneAndReturnToZeroOnRelease) {
    Joystick* j = make();
    j->deadZone = 0.2f;
    expectAxes(*j, 0, 0);
    press(kAreaCentre + Vec2(kRadius / 2, 0));
    expectAxes(*j, 0.5f, 0);
    move(kAreaCentre + Vec2(0, -kRadius * 0.75f));
    expectAxes(*j, 0, -0.75f);
    // The offset (300, 300) is 424 long, well over 150, so the direction is kept and each axis
    // becomes 0.7071.
    move(kAreaCentre + Vec2(2 * kRadius, 2 * kRadius));  // beyond the rim: length 1
    expectAxes(*j, std::sqrt(0.5f), std::sqrt(0.5f));
    // The length counts, not the single axes: (0.1, 0.1) is 0.141 long, under 0.2.
    move(kAreaCentre + Vec2(kRadius * 0.1f, kRadius * 0.1f));  // inside the dead zone
    expectAxes(*j, 0, 0);
    // Rescaling from the dead zone's edge would give (0.3 - 0.2) / 0.8 = 0.125 instead of 0.3.
    move(kAreaCentre + Vec2(-kRadius * 0.3f, 0));  // just outside it: not rescaled
    expectAxes(*j, -0.3f, 0);
    release(kAreaCentre + Vec2(-kRadius * 0.3f, 0));
    EXPECT_FALSE(j->isHeld());
    expectAxes(*j, 0, 0);
}

TEST_F(Stick, FloatingAppearsUnderTheFingerAndDynamicFollowsItBeyondTheThreshold) {
    // Inside the area but away from its centre, so a stick that stayed in the middle would not
    // read zero on the press.
    const Vec2 down{300, 600};
    for (JoystickType kind : {JoystickType::Floating, JoystickType::Dynamic}) {
        Joystick* j = make();
        j->type = kind;
        press(down);
        expectAxes(*j, 0, 0);  // the stick appears where the finger is
        EXPECT_NEAR(centreOnScreen(*j).x, down.x, 1e-3f);
        move(down + Vec2(3 * kRadius, 0));
        expectAxes(*j, 1, 0);
        // The finger ends at 300 + 450 = 750. A dynamic background trails it by one radius and
        // stops at 600; a floating one stays at 300.
        const float expectedCentre = kind == JoystickType::Floating ? down.x : down.x + 2 * kRadius;
        EXPECT_NEAR(centreOnScreen(*j).x, expectedCentre, 1e-3f);
        release(down);
        // The parent is the canvas made for this pass. Left alive, its stick would lie under the
        // same press point as the next one.
        destroy(j->gameObject()->parent());
        h.step(1);
    }
}

TEST_F(Stick, SnappingTurnsEachAxisIntoADirection) {
    Joystick* j = make();
    j->snapX = j->snapY = true;
    struct Case {
        float degreesAboveHorizontal, h, v;
    } cases[] = {{30, 1, 1}, {10, 1, 0}, {80, 0, 1}, {190, -1, 0}};
    for (const Case& c : cases) {
        const float r = glm::radians(c.degreesAboveHorizontal);
        // Half the radius, so a snapped axis of 1 shows that the finger's distance no longer
        // matters. Ten degrees off an axis drops the other one, thirty keeps both.
        press(kAreaCentre + kRadius * 0.5f * Vec2(std::cos(r), std::sin(r)));
        SCOPED_TRACE(c.degreesAboveHorizontal);
        expectAxes(*j, c.h, c.v);
        release(kAreaCentre);
    }
    // With snapping still on, the 30 / 150 = 0.2 below would become 1.
    j->snapX = j->snapY = false;
    j->axisOptions = AxisOptions::Horizontal;
    press(kAreaCentre + Vec2(30, 60));
    expectAxes(*j, 0.2f, 0);
}

TEST_F(Stick, AScriptedJoystickWinsOverTheFingerUntilItIsCleared) {
    Joystick* j = make();
    press(kAreaCentre + Vec2(kRadius / 2, 0));
    h.joystick(0.3f, -0.4f);
    expectAxes(*j, 0.3f, -0.4f);
    EXPECT_NEAR(j->handleOffset().x, 0.3f * kRadius, 1e-3f);
    // Zero on both axes clears the script rather than holding the stick still, so the finger's 75
    // / 150 shows again.
    h.joystick(0, 0);
    expectAxes(*j, 0.5f, 0);
    release(kAreaCentre);
    h.joystick(-1, 0);  // with nobody touching it too
    expectAxes(*j, -1, 0);
}

TEST_F(Stick, AHiddenStickLetsGo) {
    auto* j = make<VariableJoystick>();
    press(kAreaCentre + Vec2(kRadius, 0));
    expectAxes(*j, 1, 0);
    j->gameObject()->setActive(false);
    expectAxes(*j, 0, 0);
    j->gameObject()->setActive(true);
    // The finger is still down from before the stick was hidden; this ends that press.
    release(kAreaCentre);
    j->setMode(JoystickType::Dynamic);
    EXPECT_EQ(j->type, JoystickType::Dynamic);
}
