// Presses go to the topmost interface element, clicks need a press and a release on the button, and
// presses on no element reach the world.
#include <gtest/gtest-spi.h>

#include "platform/render/ui_draw.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_area.h"
#include "platform/ui/text.h"
#include "tests/platform/ui/ui_fixture.h"

using namespace engine;

namespace {

class Routing : public uitest::UiFixture {
  protected:
    GameObject* canvas = nullptr;
    std::vector<std::string> clicks;
    int worldPresses = 0;

    void SetUp() override {
        canvas = createCanvas("Canvas");
        h.engine().input().addPointerHandler(100, [this](const PointerEvent& e) {
            if (e.phase == PointerEvent::Phase::Down) ++worldPresses;
            return true;
        });
    }
    Button* button(const std::string& name, Transform* parent, Vec2 position, Vec2 size = {300, 200}) {
        RectTransform* rt = createRect(name, parent, {0.5f, 0.5f}, position, size);
        rt->gameObject()->addComponent<Image>();
        auto* b = rt->gameObject()->addComponent<Button>();
        b->onClick.addListener([this, name] { clicks.push_back(name); });
        return b;
    }
};

}  // namespace

TEST_F(Routing, TheTopmostElementTakesThePressAndACoveredButtonDoesNotFire) {
    button("Under", canvas->transform(), {0, 0});
    button("Over", canvas->transform(), {100, 0});  // later sibling: drawn on top
    h.tap(Vec2{540 + 50, 960});                     // where both are
    h.tap(Vec2{540 - 120, 960});                    // only the lower one
    EXPECT_EQ(clicks, (std::vector<std::string>{"Over", "Under"}));

    // A plain picture on top blocks the button below it, and the world does not get the press either.
    RectTransform* cover = createRect("Cover", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {1000, 1000});
    cover->gameObject()->addComponent<Image>();
    h.tap(Vec2{540, 960});
    EXPECT_EQ(clicks.size(), 2u);
    EXPECT_EQ(worldPresses, 0);
    // Unless it takes no raycasts.
    cover->gameObject()->getComponent<Image>()->raycastTarget = false;
    h.tap(Vec2{540 + 50, 960});
    EXPECT_EQ(clicks.back(), "Over");
}

TEST_F(Routing, CanvasSortingOrderDecidesAcrossCanvases) {
    GameObject* back = createCanvas("Back", -1);
    GameObject* front = createCanvas("Front", 3);
    button("Front", front->transform(), {0, 0});
    button("Back", back->transform(), {0, 0});  // made later, but on a lower canvas
    button("Middle", canvas->transform(), {0, 0});
    h.tap(Vec2{540, 960});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Front"}));
    ASSERT_EQ(ui().canvases().size(), 3u);
    EXPECT_EQ(ui().canvases().front()->gameObject(), back);
    EXPECT_EQ(ui().canvases().back()->gameObject(), front);
    front->setActive(false);
    h.tap(Vec2{540, 960});
    EXPECT_EQ(clicks.back(), "Middle");
}

// A nested canvas sorts inside its root's place unless it overrides the sorting: then its own order places
// it among the root canvases, above a higher root (and its draws carry that order).
TEST_F(Routing, ANestedCanvasThatOverridesSortingStandsAboveAHigherRootCanvas) {
    GameObject* low = createCanvas("Low", 10);
    GameObject* high = createCanvas("High", 20);
    GameObject* cover = createCanvas("Cover", 100, low->transform());
    button("High", high->transform(), {0, 0});
    button("Cover", cover->transform(), {0, 0});
    h.tap(Vec2{540, 960});
    EXPECT_EQ(clicks.back(), "High") << "nested: sorted with its root, below the higher root";

    cover->getComponent<Canvas>()->overrideSorting = true;
    h.tap(Vec2{540, 960});
    EXPECT_EQ(clicks.back(), "Cover");
    EXPECT_EQ(ui().canvases().back()->gameObject(), cover);
    h.step();
    const auto& commands = ui().drawList().commands();
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.back().sortKey, 100);
}

TEST_F(Routing, AButtonFiresOnReleaseOverItAfterAPressOnIt) {
    Button* b = button("Play", canvas->transform(), {0, 0});
    press({540, 960});
    EXPECT_TRUE(b->isHeld());
    EXPECT_TRUE(clicks.empty());  // not on the press
    release({540, 960});
    EXPECT_EQ(clicks.size(), 1u);

    press({540, 960});
    move({540, 1500});
    release({540, 1500});  // slid off: no click, and the release is not the world's
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_FALSE(b->isHeld());

    press({540, 1500});  // pressed elsewhere (the world), released on the button: no click
    release({540, 960});
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_EQ(worldPresses, 1);

    b->interactable = false;  // still takes the press, never clicks
    h.tap(Vec2{540, 960});
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_EQ(worldPresses, 1);
}

TEST_F(Routing, ChildrenOfAButtonPassThePressUpToIt) {
    Button* b = button("Play", canvas->transform(), {0, 0});
    RectTransform* icon = createRect("Icon", b->transform(), {0.5f, 0.5f}, {0, 0}, {100, 100});
    icon->gameObject()->addComponent<Image>();
    RectTransform* label = createRect("Label", b->transform(), {0.5f, 0.5f}, {0, 0}, {600, 100});
    label->gameObject()->addComponent<Text>("开始");
    h.tap(Vec2{540, 960});        // on the icon
    h.tap(Vec2{540 + 250, 960});  // on the label where it sticks out of the button: labels take no presses
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
    EXPECT_EQ(worldPresses, 1);
}

TEST_F(Routing, PressesOnNoElementAndOnHiddenOnesGoToTheWorld) {
    Button* b = button("Play", canvas->transform(), {0, 0});
    h.tap(Vec2{100, 100});
    EXPECT_EQ(worldPresses, 1);
    b->gameObject()->setActive(false);
    h.tap(Vec2{540, 960});
    EXPECT_EQ(worldPresses, 2);
    EXPECT_TRUE(clicks.empty());
    h.tapMissing("Play");  // an inactive object cannot be tapped by name
    EXPECT_EQ(worldPresses, 2);
}

TEST_F(Routing, APointerAreaReportsEveryHoldOnceAndNeverSticks) {
    RectTransform* area = createRect("Hold", canvas->transform(), {0.5f, 0}, {0, 300}, {1080, 600});
    auto* pa = area->gameObject()->addComponent<PointerArea>();
    std::vector<std::string> seen;
    pa->onPointerDown.addListener([&] { seen.push_back("down"); });
    pa->onPointerUp.addListener([&] { seen.push_back("up"); });
    h.hold({540, 300}, 0.5);
    press({540, 300});
    move({540, 1500});
    release({540, 1500});  // released outside: still the end of the hold
    press({540, 300});
    area->gameObject()->setActive(false);  // hidden while held
    release({540, 300});
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up", "down", "up", "down", "up"}));
    EXPECT_FALSE(pa->isHeld());
}

TEST_F(Routing, AHeldButtonIsDrawnDarkerAndSmaller) {
    button("Play", canvas->transform(), {0, 0}, {400, 200});
    auto drawnQuad = [&] {
        const UiDrawList& list = ui().drawList();
        EXPECT_EQ(list.vertices().size(), 6u);
        float minX = 1e9f, maxX = -1e9f;
        for (const auto& v : list.vertices()) {
            minX = std::min(minX, v.position.x);
            maxX = std::max(maxX, v.position.x);
        }
        return std::make_pair(maxX - minX, list.vertices().front().color.r);
    };
    h.step(1);
    const auto [idleWidth, idleRed] = drawnQuad();
    EXPECT_FLOAT_EQ(idleWidth, 400);
    EXPECT_FLOAT_EQ(idleRed, 1);
    press({540, 960});
    const auto [heldWidth, heldRed] = drawnQuad();
    EXPECT_LT(heldWidth, idleWidth);
    EXPECT_GT(heldWidth, idleWidth * 0.9f);
    EXPECT_LT(heldRed, 0.9f);
    release({540, 960});
    EXPECT_FLOAT_EQ(drawnQuad().first, 400);
}

// The test harness's tap by name fails the test when the name finds nothing on screen (a renamed or hidden
// control), and a tap the test means to miss fails when the control is there after all.
TEST_F(Routing, AHarnessTapOnAMissingControlFailsTheTest) {
    button("Play", canvas->transform(), {0, 0});
    button("Hidden", canvas->transform(), {0, 300})->gameObject()->setActive(false);
    struct Case {
        const char* name;
        bool meantToMiss;
        bool fails;
    };
    for (const Case c :
         {Case{"Play", false, false}, Case{"Hidden", false, true}, Case{"Renamed", false, true},
          Case{"Hidden", true, false}, Case{"Play", true, true}}) {
        SCOPED_TRACE(std::string(c.name) + (c.meantToMiss ? " (meant to miss)" : ""));
        ::testing::TestPartResultArray failures;
        {
            ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
            if (c.meantToMiss) {
                h.tapMissing(c.name);
            } else {
                h.tap(c.name);
            }
        }
        EXPECT_EQ(failures.size(), c.fails ? 1 : 0);
    }
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play", "Play"}));
}
