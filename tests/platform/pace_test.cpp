// The display's pace, against a clock the test keeps.
#include "platform/pace.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {
using namespace std::chrono_literals;
using Clock = Pace::Clock;

const Clock::time_point start = Clock::time_point() + 1h;

// A platform that waits whenever the pace says so: the clock moves only by those waits.
struct WaitingPlatform {
  Pace pace{start};
  Clock::time_point now = start;
  int waits = 0;
  void draw(long pixels) {
    if (const auto until = pace.drawn(pixels, now)) {
      EXPECT_GT(*until, now);
      now = *until;
      ++waits;
    }
  }
};

// The same, reading its clock only for the boxes that the pace cannot carry without it; counts
// the readings.
struct SparingPlatform : WaitingPlatform {
  int readings = 0;
  void draw(long pixels) {
    if (pace.carried(pixels)) return;
    ++readings;
    WaitingPlatform::draw(pixels);
  }
};

TEST(Pace, AfterNPixelsTheDisplayHasTakenNOverAMillionSeconds) {
  struct Case {
    long box;  // pixels a box
    long boxes;
  };
  for (const Case c : {Case{81, 100'000}, Case{1, 50'000}, Case{307'200, 20}, Case{2'000, 7}}) {
    WaitingPlatform p;
    for (long i = 0; i < c.boxes; ++i) p.draw(c.box);
    const auto expected = start + std::chrono::microseconds(c.box * c.boxes);
    EXPECT_EQ(p.pace.deadline(), expected) << c.box << " x " << c.boxes;
    EXPECT_EQ(p.now, expected) << c.box << " x " << c.boxes;  // each run ends on a wait
  }
}

TEST(Pace, DebtsUnderTwoMillisecondsAreCarriedToTheNextBox) {
  Pace pace(start);
  EXPECT_EQ(pace.drawn(1'999, start), std::nullopt);
  EXPECT_EQ(pace.drawn(1, start), start + 2ms);
  // After waiting, small boxes are carried again until their debt reaches the least wait.
  const auto later = start + 2ms;
  int carried = 0;
  while (!pace.drawn(100, later)) ++carried;
  EXPECT_EQ(carried, 19);  // the 20th box of 100 pixels brings the debt to 2 ms
}

TEST(Pace, ALateFrameIsMadeUpByAtMostTwentyMilliseconds) {
  Pace pace(start);
  ASSERT_EQ(pace.drawn(5'000, start), start + 5ms);
  // The computation ran 100 ms past the deadline: 20 ms of it are drawn at full speed.
  const auto late = start + 105ms;
  EXPECT_EQ(pace.drawn(15'000, late), std::nullopt);
  EXPECT_EQ(pace.deadline(), late - 5ms);
  EXPECT_EQ(pace.drawn(25'000, late), late + 20ms);
}

TEST(Pace, AfterALongWaitTheDisplayStartsAtMostTwentyMillisecondsBehind) {
  Pace pace(start);
  const auto after_key = start + 10s;  // a key wait, a tune
  EXPECT_EQ(pace.drawn(40'000, after_key), after_key + 20ms);
}

TEST(Pace, ABoxIsCarriedWithoutTheClockWhileItsDebtIsShortAgainstTheLastReading) {
  Pace pace(start);
  EXPECT_TRUE(pace.carried(1'999));
  EXPECT_FALSE(pace.carried(1));  // its debt would reach the least wait: the clock is needed
  EXPECT_EQ(pace.deadline(), start + 1'999us);
  EXPECT_EQ(pace.drawn(1, start), start + 2ms);
  // After that wait, the next box needs the clock again: the reading is from before it.
  EXPECT_FALSE(pace.carried(1));
  EXPECT_EQ(pace.drawn(1, start + 2ms), std::nullopt);
  EXPECT_TRUE(pace.carried(1'998));
  EXPECT_FALSE(pace.carried(1));
}

TEST(Pace, BoxesCarriedWithoutTheClockTakeTheDisplaysTimeAsWithIt) {
  for (const long box : {1L, 81L, 1'999L, 2'000L, 307'200L}) {
    WaitingPlatform reading;
    SparingPlatform sparing;
    for (int i = 0; i < 10'000; ++i) {
      reading.draw(box);
      sparing.draw(box);
    }
    EXPECT_EQ(sparing.pace.deadline(), reading.pace.deadline()) << box;
    EXPECT_EQ(sparing.now, reading.now) << box;
    EXPECT_EQ(sparing.waits, reading.waits) << box;
    // The clock is read about once a wait, not once a box.
    EXPECT_LE(sparing.readings, 2 * sparing.waits + 1) << box;
  }
}

TEST(Pace, AWakeALittleLateDrawsWhatItMissedWithoutReadingTheClock) {
  SparingPlatform p;
  p.draw(2'000);
  ASSERT_EQ(p.now, start + 2ms);
  p.now += 15ms;  // the wait ended with a display frame, 15 ms after its deadline
  p.draw(100);    // read: the clock has moved on, and the deadline is 14.9 ms behind it
  const int readings = p.readings;
  for (int i = 0; i < 168; ++i) p.draw(100);  // until it is less than 2 ms short of it
  EXPECT_EQ(p.readings, readings);
  EXPECT_EQ(p.pace.deadline(), start + 18'900us);
  p.draw(100);
  EXPECT_EQ(p.readings, readings + 1);
}
}  // namespace
