// The spin wheel: pick frequencies follow the chances, callbacks and their order, the landing angle, and
// time in scaled seconds.
#include <map>

#include "platform/core/time.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/spin_wheel.h"
#include "platform/ui/text.h"
#include "tests/platform/ui/ui_fixture.h"

using namespace engine;

namespace {

class Wheel : public uitest::UiFixture {
  protected:
    SpinWheel* make(std::vector<float> chances) {
        GameObject* canvas = createCanvas("Canvas");
        RectTransform* rt = createRect("Wheel", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {800, 800});
        auto* w = rt->gameObject()->addComponent<SpinWheel>();
        for (size_t i = 0; i < chances.size(); ++i)
            w->pieces.push_back({static_cast<int>(i), 100 * static_cast<int>(i + 1), "+" + std::to_string(i),
                                 nullptr, chances[i]});
        return w;
    }
};

}  // namespace

TEST_F(Wheel, PicksFollowTheChancesOverManySpins) {
    SpinWheel* w = make({1, 2, 3, 4, 0});
    w->spinDuration = 0;  // each spin ends on the next frame
    std::map<int, int> wins;
    w->onSpinEnd = [&](const WheelPiece& p) { ++wins[p.Index]; };
    constexpr int kSpins = 20000;
    for (int i = 0; i < kSpins; ++i) {
        w->spin();
        h.step(1);
    }
    ASSERT_EQ(wins[0] + wins[1] + wins[2] + wins[3], kSpins);
    EXPECT_EQ(wins[4], 0);  // a chance of zero never wins
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(wins[i] / double(kSpins), (i + 1) / 10.0, 0.015) << "piece " << i;
}

TEST_F(Wheel, ASpinStartsAtOnceEndsAfterItsDurationUnderThePointerAndCanBeRepeated) {
    SpinWheel* w = make({0, 0, 1, 0, 0, 0});  // only piece 2 can win
    w->spinDuration = 2;
    std::vector<std::string> events;
    w->onSpinStart = [&] { events.push_back("start"); };
    w->onSpinEnd = [&](const WheelPiece& p) {
        events.push_back("end " + std::to_string(p.Index) + " " + std::to_string(p.Amount));
    };
    w->spin();
    EXPECT_EQ(events, (std::vector<std::string>{"start"}));
    w->spin();  // ignored while spinning
    h.stepSeconds(1.0);
    EXPECT_TRUE(w->isSpinning());
    EXPECT_EQ(events.size(), 1u);
    // The game paused: the wheel stands still.
    Time::setTimeScale(0);
    const float heldAngle = w->angle();
    h.stepSeconds(5.0);
    EXPECT_EQ(w->angle(), heldAngle);
    Time::setTimeScale(1);
    h.stepSeconds(1.05);
    EXPECT_FALSE(w->isSpinning());
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end 2 300"}));
    // Piece 2 of 6 sits 120 degrees clockwise from the top, so the wheel stops turned back by 120.
    EXPECT_NEAR(w->angle(), 240.0f, 1e-2f);

    // Spinning again from inside the end reaction works.
    w->onSpinEnd = [&](const WheelPiece&) {
        events.push_back("again");
        if (events.size() < 5) w->spin();
    };
    w->spin();
    h.stepSeconds(4.5);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end 2 300", "start", "again", "start", "again"}));
}

TEST_F(Wheel, AWheelWithNothingToWinDoesNotSpin) {
    SpinWheel* w = make({0, -1});
    bool started = false;
    w->onSpinStart = [&] { started = true; };
    w->spin();
    EXPECT_FALSE(started);
    EXPECT_FALSE(w->isSpinning());
    w->pieces.clear();
    w->spin();
    EXPECT_FALSE(w->isSpinning());
}

TEST_F(Wheel, LabelsAreChildrenThatTurnWithTheWheel) {
    SpinWheel* w = make({1, 1, 1, 1});
    w->pieces[1].Label = "勋章";
    h.step(1);
    GameObject* label = w->gameObject()->find("Pieces/Piece1/Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getComponent<Text>()->text, "勋章");
    // Piece 1 of 4 is a quarter turn clockwise: its label sits right of the centre.
    const Vec2 at = RectTransform::of(*label)->screenCenter();
    EXPECT_GT(at.x, 540 + 200);
    EXPECT_NEAR(at.y, 960, 1e-2f);
    w->pieces.pop_back();
    h.step(1);
    EXPECT_EQ(w->gameObject()->find("Pieces")->childCount(), 3);
}

// No label reads upside down: at rest and wherever a spin stops, every label's top edge is above its bottom
// edge on screen.
TEST_F(Wheel, EveryLabelReadsTheRightWayUpWhereverTheWheelStops) {
    SpinWheel* w = make({1, 0, 0, 0, 0, 1});
    w->spinDuration = 0.5f;
    const auto allUpright = [&] {
        for (int i = 0; i < 6; ++i) {
            GameObject* label = w->gameObject()->find("Pieces/Piece" + std::to_string(i) + "/Label");
            if (!label) return false;
            const auto c = RectTransform::of(*label)->worldCorners();  // bottom-left, top-left, ...
            if (!(c[1].y - c[0].y > 1.0f)) {
                ADD_FAILURE() << "piece " << i << " at wheel angle " << w->angle();
                return false;
            }
        }
        return true;
    };
    h.step(1);
    EXPECT_TRUE(allUpright());
    for (int spin = 0; spin < 4; ++spin) {  // lands on piece 0 or 5: the others pass the lower half
        w->spin();
        h.stepSeconds(0.6);
        ASSERT_FALSE(w->isSpinning());
        EXPECT_TRUE(allUpright());
    }
}
