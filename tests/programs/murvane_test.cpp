// murvane's walkers, traced step by step from scripted random values and over whole runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "hosts/headless/trace.h"
#include "tests/traced_run.h"

namespace {
// The trace after the seed is drawn, for a run with these random values.
std::vector<std::string> growth_of(const std::vector<float>& randoms, long ops) {
  const TracedRun run =
      run_traced("murvane", options_of({"--keys", "x", "--random", random_file(randoms),
                                        "--max-ops", std::to_string(ops)}));
  const std::size_t seed = run.find("fill_box 316 236 324 244 3");
  EXPECT_LT(seed, run.lines.size());
  return {run.lines.begin() + seed + 1, run.lines.end()};
}

std::string box(int x, int y, int colour) {
  std::ostringstream s;
  s << "fill_box " << x - 4 << ' ' << y - 4 << ' ' << x + 4 << ' ' << y + 4 << ' ' << colour;
  return s.str();
}

constexpr long title_ops = 26;  // up to and including the seed's box

TEST(MurvaneLaunch, TheFirstWalkerStartsFourCellsAboveTheSeed) {
  struct Case {
    float random;
    int x;
  };
  for (const Case c : {Case{0, 296}, Case{0.1666f, 296}, Case{0.5f, 320}, Case{0.67f, 328},
                       Case{0.99999994f, 336}}) {
    const auto g = growth_of({c.random}, title_ops + 3);
    EXPECT_EQ(g, (std::vector<std::string>{"poll_key \"\"", "random_unit " + real_text(c.random),
                                           box(c.x, 208, 3), "limit"}))
        << c.random;
  }
}

TEST(MurvaneWalk, AWalkerSticksOnTouchingAnEdgeNeighbour) {
  const auto g = growth_of({0.5f, 0.3f, 0.3f, 0.3f}, title_ops + 14);
  EXPECT_EQ(g, (std::vector<std::string>{
                   "poll_key \"\"", "random_unit 0.5", box(320, 208, 3),    // launch
                   "random_unit 0.3", box(320, 208, 0), box(320, 216, -1),  // down
                   "random_unit 0.3", box(320, 216, 0), box(320, 224, -1),  // down
                   "random_unit 0.3", box(320, 224, 0), box(320, 232, -1),  // down, above the seed
                   box(320, 232, 3), "poll_key \"\"", "limit"}));
}

TEST(MurvaneWalk, ADiagonalNeighbourDoesNotCount) {
  const auto g = growth_of({0.67f, 0.3f, 0.3f, 0.3f, 0.1f}, title_ops + 17);
  const std::vector<std::string> tail(g.end() - 7, g.end());
  EXPECT_EQ(tail, (std::vector<std::string>{box(328, 232, -1),  // diagonal to the seed: walks on
                                            "random_unit 0.1", box(328, 232, 0),
                                            box(320, 232, -1),  // left
                                            box(320, 232, 3), "poll_key \"\"", "limit"}));
}

TEST(MurvaneWalk, AWalkerStrayingBeyondTheMarginIsGivenUpUndrawn) {
  const auto g = growth_of({0.5f, 0.9f, 0.9f, 0.9f}, title_ops + 12);
  EXPECT_EQ(g, (std::vector<std::string>{
                   "poll_key \"\"", "random_unit 0.5", box(320, 208, 3), "random_unit 0.9",
                   box(320, 208, 0), box(320, 200, -1), "random_unit 0.9", box(320, 200, 0),
                   box(320, 192, -1),                    // the last row allowed
                   "random_unit 0.9", box(320, 192, 0),  // erased, and 184 is never drawn
                   "poll_key \"\"", "limit"}));
}

TEST(MurvaneStick, TheBoxWidensAndATallBoxLaunchesFromTheSide) {
  // Four walkers fall straight down onto the column above the seed; the fourth sticks at its
  // launch point, four cells up, which makes the box taller than wide.
  const auto g =
      growth_of({0.5f, 0.3f, 0.3f, 0.3f, 0.5f, 0.3f, 0.3f, 0.5f, 0.3f, 0.5f, 0}, title_ops + 40);
  const std::vector<std::string> fourth{
      "poll_key \"\"",  "random_unit 0.5", box(320, 208, 3),
      box(320, 208, 3),                                        // sticks without moving
      "poll_key \"\"",  "random_unit 0",   box(288, 208, 3)};  // left side, top row of the box
  EXPECT_NE(std::search(g.begin(), g.end(), fourth.begin(), fourth.end()), g.end());
}

// Replays a whole run: every launch lies one cell outside the box of the cluster, which grows
// from 3 cells each way to the farthest stuck particle, on the side the box's shape chooses.
TEST(MurvaneRun, EveryLaunchLiesJustOutsideTheClustersBox) {
  const TracedRun run = run_traced("murvane", options_of({"--keys", "x", "--seed", "11"}));
  ASSERT_EQ(run.status, 0);
  int left = 3, right = 3, up = 3, down = 3;
  long launches = 0, sticks = 0;
  auto centre = [](const std::string& line, int& x, int& y, int& colour) {
    std::istringstream s(line.substr(9));
    int x1, y1, x2, y2;
    s >> x1 >> y1 >> x2 >> y2 >> colour;
    x = (x1 + x2) / 2;
    y = (y1 + y2) / 2;
  };
  for (std::size_t i = run.find("seed_from_clock") + 2; i + 1 < run.lines.size(); ++i) {
    const std::string& l = run.lines[i];
    if (!l.starts_with("fill_box")) continue;
    int x, y, colour;
    centre(l, x, y, colour);
    if (colour != 3) continue;
    if (run.lines[i - 2] == "poll_key \"\"") {  // a launch
      ++launches;
      const int col = (x - 320) / 8, row = (y - 240) / 8;
      if (left + right < up + down) {
        ASSERT_EQ(col, right < left ? right + 1 : -(left + 1)) << i;
        ASSERT_TRUE(row >= -up && row < down) << i;
      } else {
        ASSERT_EQ(row, down < up ? down + 1 : -(up + 1)) << i;
        ASSERT_TRUE(col >= -left && col < right) << i;
      }
    }
    const std::string& next = run.lines[i + 1];
    if (next == "beep" || next.starts_with("poll_key")) {  // a stick
      ++sticks;
      left = std::max(left, (320 - x) / 8);
      right = std::max(right, (x - 320) / 8);
      up = std::max(up, (240 - y) / 8);
      down = std::max(down, (y - 240) / 8);
    }
  }
  EXPECT_EQ(sticks, 501);
  EXPECT_GT(launches, sticks);
  EXPECT_GT(left + right + up + down, 12 + 8);  // the box did grow
}

TEST(MurvaneRun, EndsWhenThe501stWalkerSticks) {
  const TracedRun run = run_traced("murvane-2", options_of({"--keys", "x", "--seed", "3"}));
  ASSERT_EQ(run.status, 0);
  ASSERT_GE(run.lines.size(), 3u);
  EXPECT_EQ(run.lines[run.lines.size() - 2], "beep");
  EXPECT_EQ(run.lines.back(), "end_program");
  const std::string& last_stick = run.lines[run.lines.size() - 3];
  EXPECT_TRUE(last_stick.starts_with("fill_box") && last_stick.ends_with(" 3")) << last_stick;
  long sticks = 0;
  for (std::size_t i = 1; i < run.lines.size(); ++i) {
    sticks += run.lines[i - 1].ends_with(" 3") &&
              (run.lines[i] == "beep" || run.lines[i].starts_with("poll_key"));
  }
  EXPECT_EQ(sticks, 501 + 1);  // the seed is followed by the first poll too
}

TEST(MurvaneRun, AKeyDuringAWalkStopsTheGrowthAtTheNextLaunch) {
  const TracedRun full = run_traced("murvane", options_of({"--keys", "x", "--max-ops", "5000"}));
  // A step in the middle of a walk, well after the start.
  std::size_t step = 3000;
  while (!full.lines[step].starts_with("random_unit") || !full.lines[step - 1].ends_with(" -1")) {
    ++step;
  }
  const TracedRun run = run_traced(
      "murvane", options_of({"--keys", "x", "--press", std::to_string(step + 1) + ":k"}));
  ASSERT_EQ(run.status, 0);
  const std::size_t stop = run.find("poll_key \"k\"");
  ASSERT_LT(stop, run.lines.size());
  EXPECT_EQ(std::vector<std::string>(run.lines.begin(), run.lines.begin() + stop),
            std::vector<std::string>(full.lines.begin(), full.lines.begin() + stop))
      << "the walk went on as without the key";
  EXPECT_GT(stop, step);
  EXPECT_EQ(std::vector<std::string>(run.lines.begin() + stop, run.lines.end()),
            (std::vector<std::string>{"poll_key \"k\"", "beep", "end_program"}));
}
}  // namespace
