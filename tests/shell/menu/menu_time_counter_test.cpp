// The spin's countdown label: its clock texts, and a countdown that shows, ticks, hides and calls back.
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/ui/text.h"
#include "shell/menu/time_counter.h"
#include "tests/support/harness.h"

namespace {

TEST(TimeCounterClock, FormatsByTheLargestUnit) {
    // From a day upwards the text is days, then hours and minutes, and the seconds are dropped:
    // 90061 is 86400 + 3600 + 60 + 1 and gives "1 01:01". Below a day the hours appear only from
    // 3600 on, and minutes are kept even at 0. A negative time gives an empty text, unlike 0.
    const std::pair<int64_t, const char*> cases[] = {
        {90061, "1 01:01"}, {86400, "1 00:00"}, {3661, "01:01:01"}, {3600, "01:00:00"}, {300, "05:00"},
        {60, "01:00"},      {59, "00:59"},      {5, "00:05"},       {0, "00:00"},       {-5, ""},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(TimeCounter::GetFormatClockFromSeconds(seconds), text) << seconds;
}

class TimeCounterTest : public ::testing::Test {
  protected:
    TimeCounterTest() {
        auto* object = engine::GameObject::create("Counter", h.engine().scenes().keepAliveScene());
        counter = object->addComponent<TimeCounter>();
        label = object->addComponent<engine::Text>();
        counter->TxtCounter = label;
        // The object starts hidden, so the tests can tell that SetTimeCounter itself shows it.
        object->setActive(false);
    }
    test::Harness h;
    TimeCounter* counter = nullptr;
    engine::Text* label = nullptr;
};

TEST_F(TimeCounterTest, CountsDownFiveMinutesThenHidesAndCallsBack) {
    int ended = 0;
    // The last argument picks the direction: false counts down to 0, true counts up. The label is
    // written at once, before any frame has passed.
    counter->SetTimeCounter(
        300, [&] { ++ended; }, false);
    EXPECT_TRUE(counter->gameObject()->activeSelf());
    EXPECT_EQ(label->text, "05:00");
    h.stepSeconds(1.0);
    EXPECT_EQ(label->text, "04:59");
    // 241 s have passed in all, which leaves 59.
    h.stepSeconds(240.0);
    EXPECT_EQ(label->text, "00:59");
    EXPECT_TRUE(counter->IsCountingDown());
    EXPECT_EQ(ended, 0);
    // This brings the total to 301 s, just past the end, so the callback must have run.
    h.stepSeconds(60.0);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(counter->gameObject()->activeSelf());
    EXPECT_FALSE(counter->IsCountingDown());
    // More time after the end must not call back again.
    h.stepSeconds(2.0);
    EXPECT_EQ(ended, 1);
}

TEST_F(TimeCounterTest, CaptionTakesTheClockInPlaceOrAfterIt) {
    // With a {0} in the caption the clock replaces it; without one the clock is added at the end.
    // 75 s is 01:15 either way.
    counter->stringLocalize = "下次 {0} 后";
    counter->SetTimeCounter(75, nullptr, false);
    EXPECT_EQ(label->text, "下次 01:15 后");
    counter->stringLocalize = "剩余 ";
    counter->SetTimeCounter(75, nullptr, false);
    EXPECT_EQ(label->text, "剩余 01:15");
}

TEST_F(TimeCounterTest, CountsUpFromItsStart) {
    // Counting up begins at the given value, so 10 and 5 more seconds give 15. The object stays
    // shown, as no end was reached.
    counter->SetTimeCounter(10, nullptr, true);
    h.stepSeconds(5.0);
    EXPECT_EQ(label->text, "00:15");
    EXPECT_TRUE(counter->gameObject()->activeSelf());
}

}  // namespace
