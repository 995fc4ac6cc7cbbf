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
}  // namespace
