#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>

#include "tests/case_name.h"
#include "tests/traced_run.h"

namespace {
// The seed cell and the launch box before the first sticking, in cells.
constexpr int cx = 32;
constexpr int cy = 28;
constexpr float first_left = cx - 5, first_right = cx + 5, first_top = cy - 5,
                first_bottom = cy + 5;

// The trace line of a cell's 10 x 8 box.
std::string cell_box(float col, float row, int colour) {
  const int x = static_cast<int>(std::floor(col)) * 10;
  const int y = static_cast<int>(std::floor(row)) * 8;
  return "fill_box " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(x + 9) +
         " " + std::to_string(y + 7) + " " + std::to_string(colour);
}

// daskir past its title screen with its random values scripted, cut off after `max_ops`.
TracedRun run_scripted(const std::vector<float>& randoms, std::vector<std::string> flags = {},
                       long max_ops = 3000) {
  flags.insert(flags.end(), {"--keys", "x", "--max-ops", std::to_string(max_ops)});
  if (!randoms.empty()) flags.insert(flags.end(), {"--random", random_file(randoms)});
  return run_traced("daskir", options_of(flags));
}

// The index of the line after the n-th `random_unit`: with all values scripted, the lines after
// launch k start after random value 5k.
std::size_t after_randoms(const TracedRun& run, int n) {
  for (std::size_t i = 0; i < run.lines.size(); ++i) {
    if (run.lines[i].starts_with("random_unit") && --n == 0) return i + 1;
  }
  return run.lines.size();
}

bool is_stuck_box(const std::string& line) {
  return line.starts_with("fill_box") && line.ends_with(" 3");
}

// The index of the first box of a stuck particle at or after `from`, or lines.size().
std::size_t next_stuck(const TracedRun& run, std::size_t from) {
  while (from < run.lines.size() && !is_stuck_box(run.lines[from])) ++from;
  return from;
}

// The number of particles stuck after the seed.
std::size_t stuck_after_set_up(const TracedRun& run) {
  std::size_t stuck = 0;
  for (std::size_t i = next_stuck(run, run.find("seed_from_clock")); i < run.lines.size();
       i = next_stuck(run, i + 1)) {
    ++stuck;
  }
  return stuck;
}

// Up to `count` lines from line `from`; all the rest by default.
std::vector<std::string> lines_from(const TracedRun& run, std::size_t from,
                                    std::size_t count = SIZE_MAX) {
  from = std::min(from, run.lines.size());
  const auto first = run.lines.begin() + static_cast<long>(from);
  return {first, first + static_cast<long>(std::min(count, run.lines.size() - from))};
}

std::vector<float> joined(std::initializer_list<std::vector<float>> launches) {
  std::vector<float> out;
  for (const auto& l : launches) out.insert(out.end(), l.begin(), l.end());
  return out;
}

// The five random values of a launch: the side, the end, the place along the edge, and the two
// steps, each step being its value less 0.5.
using Launch = std::vector<float>;
const Launch top_at_column_32_falling = {0.25f, 0.25f, 0.55f, 0.5f, 0.75f};

TEST(DaskirSetUp, SeedsTheCentreCellAfterTheTitle) {
  const TracedRun run = run_scripted({}, {}, 30);
  const std::size_t clear = run.find("clear_screen");
  ASSERT_LT(clear + 3, run.lines.size());
  EXPECT_EQ(run.lines[clear - 1], "set_text_colour 12");
  EXPECT_EQ(run.lines[clear + 1], "fill_box 320 224 329 231 3");
  EXPECT_EQ(run.lines[clear + 2], "seed_from_clock");
  EXPECT_TRUE(run.lines[clear + 3].starts_with("random_unit"));
}

// Until the first sticking the launch box reaches five cells each way, so every particle starts
// in a cell on one of its edges; the first box a particle touches is that start cell.
TEST(DaskirLaunch, BeforeTheFirstStickingEveryParticleStartsOnAnEdge) {
  std::set<std::string> sides;
  for (const char* executable : {"daskir", "daskir-2"}) {
    for (const char* seed : {"0", "1", "2", "3", "4", "5"}) {
      const TracedRun run =
          run_traced(executable, options_of({"--keys", "x", "--seed", seed, "--max-ops", "5000"}));
      std::size_t i = run.find("seed_from_clock") + 1;
      while (i + 5 < run.lines.size() && run.lines[i].starts_with("random_unit")) {
        i += 5;
        int x = 0, y = 0, x2 = 0, y2 = 0, colour = 0;
        ASSERT_EQ(
            std::sscanf(run.lines[i].c_str(), "fill_box %d %d %d %d %d", &x, &y, &x2, &y2, &colour),
            5)
            << executable << " seed " << seed << ": " << run.lines[i];
        EXPECT_EQ(colour, 0) << run.lines[i];
        const bool on_side = (x == 270 || x == 370) && y >= 184 && y <= 256;
        const bool on_end = (y == 184 || y == 264) && x >= 270 && x <= 360;
        EXPECT_TRUE(on_side || on_end) << executable << " seed " << seed << ": " << run.lines[i];
        sides.insert(x == 270 ? "left" : x == 370 ? "right" : y == 184 ? "top" : "bottom");
        while (run.lines[i].starts_with("fill_box") && !is_stuck_box(run.lines[i])) ++i;
        if (!run.lines[i].starts_with("random_unit")) break;  // it stuck
      }
    }
  }
  EXPECT_EQ(sides.size(), 4u);
}

// A particle gliding along an edge a quarter cell per move stays inside on the edge, reaches the
// far edge and is lost only by the move beyond it. Every move wipes its cell and draws the next,
// the same cell included. A start off the whole position would shift when the cells change.
struct EdgeGlide {
  const char* name;
  Launch launch;
  float col, row, dcol, drow;
};

class DaskirEdgeGlide : public ::testing::TestWithParam<EdgeGlide> {};

TEST_P(DaskirEdgeGlide, StaysInsideOnTheEdgeUntilItGoesBeyondTheFarEdge) {
  const EdgeGlide& g = GetParam();
  std::vector<std::string> expected;
  for (float col = g.col, row = g.row;;) {
    const float next_col = col + g.dcol, next_row = row + g.drow;
    expected.push_back(cell_box(col, row, 0));
    if (next_col < first_left || next_col > first_right || next_row < first_top ||
        next_row > first_bottom) {
      break;
    }
    expected.push_back(cell_box(next_col, next_row, -1));
    col = next_col;
    row = next_row;
  }
  const TracedRun run = run_scripted(g.launch);
  const std::size_t flight = after_randoms(run, 5);
  EXPECT_EQ(lines_from(run, flight, expected.size()), expected);
  EXPECT_TRUE(run.lines.at(flight + expected.size()).starts_with("random_unit"));
}

INSTANTIATE_TEST_SUITE_P(
    FourEdges, DaskirEdgeGlide,
    ::testing::Values(
        EdgeGlide{"top_rightwards", {0.25f, 0.25f, 0.37f, 0.75f, 0.5f}, 30, 23, 0.25f, 0},
        EdgeGlide{"bottom_leftwards", {0.25f, 0.75f, 0.55f, 0.25f, 0.5f}, 32, 33, -0.25f, 0},
        EdgeGlide{"left_upwards", {0.75f, 0.25f, 0.55f, 0.5f, 0.25f}, 27, 28, 0, -0.25f},
        EdgeGlide{"right_downwards", {0.75f, 0.75f, 0.05f, 0.5f, 0.75f}, 37, 23, 0, 0.25f}),
    NamedBy<&EdgeGlide::name>{});

// A particle lost on its first move wipes its start cell, which was never drawn, and the next
// particle is launched at once. A move that cannot change the position is lost the same way;
// a step too small for one coordinate still moves the particle when the other changes.
struct FirstMove {
  const char* name;
  Launch launch;  // all from the left edge, column 27, row 28
  const char* second_line;
};

class DaskirFirstMove : public ::testing::TestWithParam<FirstMove> {};

TEST_P(DaskirFirstMove, WipesTheStartCell) {
  const FirstMove& m = GetParam();
  const TracedRun run = run_scripted(m.launch, {}, 200);
  const std::size_t flight = after_randoms(run, 5);
  ASSERT_LT(flight + 1, run.lines.size());
  EXPECT_EQ(run.lines[flight], cell_box(27, 28, 0));
  EXPECT_TRUE(run.lines[flight + 1].starts_with(m.second_line)) << run.lines[flight + 1];
}

constexpr float above_half = 0x1.000002p-1f;  // 0.5 + 2^-24: a step of 2^-24, lost beside 27
constexpr float below_half = 0x1.fffffep-2f;  // 0.5 - 2^-25

INSTANTIATE_TEST_SUITE_P(
    Cases, DaskirFirstMove,
    ::testing::Values(
        FirstMove{"beyond_the_edge", {0.75f, 0.25f, 0.55f, 0.0f, 0.5f}, "random_unit"},
        FirstMove{"zero_step", {0.75f, 0.25f, 0.55f, 0.5f, 0.5f}, "random_unit"},
        FirstMove{"step_too_small", {0.75f, 0.25f, 0.55f, above_half, below_half}, "random_unit"},
        FirstMove{"one_step_too_small",
                  {0.75f, 0.25f, 0.55f, above_half, 0.75f},
                  "fill_box 270 224 279 231 -1"}),
    NamedBy<&FirstMove::name>{});

// Four scripted particles around the seed:
// 1. falls from the top edge at column 32 and sticks at row 27.75 above the seed;
// 2. starts on the bottom edge and leaves at once, showing where the bottom edge is;
// 3. flies right along row 27.75 from the left edge and sticks beside the first;
// 4. starts at the top left corner of the launch box and moves diagonally.
class DaskirSticking : public ::testing::Test {
 protected:
  const std::vector<float> randoms = joined({top_at_column_32_falling,
                                             {0.25f, 0.75f, 0.05f, 0.0f, 0.5f},
                                             {0.75f, 0.25f, 0.5f, 0.75f, 0.5f},
                                             {0.25f, 0.25f, 0.0f, 0.75f, 0.75f}});
  const TracedRun run = run_scripted(randoms);
  const std::size_t first_stuck = run.find(cell_box(32, 27, 3));
  const std::size_t third_stuck = run.find(cell_box(31, 27, 3));
};

TEST_F(DaskirSticking, MarksTheCellThatTheParticleIsIn) {
  ASSERT_LT(first_stuck, run.lines.size());
  EXPECT_EQ(run.lines[first_stuck - 1], cell_box(32, 27.75f, -1));
  EXPECT_EQ(run.lines[first_stuck + 1], "poll_key \"\"");
  // The third particle runs into the first one's cell, so that cell was marked.
  ASSERT_LT(third_stuck, run.lines.size());
  EXPECT_EQ(run.lines[third_stuck - 1], cell_box(31.75f, 27.75f, -1));
  EXPECT_EQ(run.lines[third_stuck + 1], "poll_key \"\"");
  // Neither the seed nor the first stuck particle is drawn again.
  for (std::size_t i = first_stuck + 1; i < run.lines.size(); ++i) {
    EXPECT_FALSE(run.lines[i].starts_with("fill_box 320 224 ")) << i << ": " << run.lines[i];
    EXPECT_FALSE(run.lines[i].starts_with("fill_box 320 216 ")) << i << ": " << run.lines[i];
  }
}

TEST_F(DaskirSticking, ReachesGrowFromTheRealPositionAndNeverShrink) {
  // Sticking at row 27.75, 0.25 above the seed, moves the top edge to row 22.75 but leaves the
  // bottom edge on row 33.
  EXPECT_EQ(run.lines.at(after_randoms(run, 10)), cell_box(27, 33, 0));
  EXPECT_TRUE(run.lines.at(after_randoms(run, 10) + 1).starts_with("random_unit"));
  // Sticking at column 31.75 moves the left edge to column 26.75: the fourth particle starts at
  // (26.75, 22.75) and its first move of a quarter cell each way crosses into cell (27, 23).
  const std::size_t fourth = after_randoms(run, 20);
  EXPECT_EQ(lines_from(run, fourth, 2),
            (std::vector<std::string>{cell_box(26, 22, 0), cell_box(27, 23, -1)}));
}

TEST_F(DaskirSticking, AKeyIsSeenOnlyAfterTheNextSticking) {
  // The key goes into the buffer as the second particle is lost.
  const std::size_t second_lost = after_randoms(run, 10);
  const TracedRun stopped =
      run_scripted(randoms, {"--press", std::to_string(second_lost + 1) + ":k"});
  EXPECT_EQ(stopped.status, 0);
  ASSERT_LT(third_stuck + 3, stopped.lines.size());
  EXPECT_EQ(lines_from(stopped, 0, third_stuck + 1), lines_from(run, 0, third_stuck + 1));
  EXPECT_EQ(lines_from(stopped, third_stuck + 1),
            (std::vector<std::string>{"poll_key \"k\"", "beep", "end_program"}));
}

// A chain of particles falling on column 32 grows up to the top row of the grid; the next one
// sticks in row -1, outside it. That one is drawn and widens the launch box but marks nothing,
// so the particle after it, starting above the grid, falls through row -1 and sticks there too.
TEST(DaskirOutsideTheGrid, AParticleStuckOutsideIsDrawnAndCountedButNotMarked) {
  std::vector<float> randoms;
  for (int i = 0; i < 30; ++i) randoms = joined({randoms, top_at_column_32_falling});
  const TracedRun run = run_scripted(randoms, {}, 1'000'000);
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.starting("error").empty());
  // The 28th particle sticks in the grid's top row, the 29th above it at row -0.25.
  EXPECT_EQ(run.lines.at(next_stuck(run, after_randoms(run, 140))), cell_box(32, 0, 3));
  EXPECT_EQ(run.lines.at(next_stuck(run, after_randoms(run, 145))), cell_box(32, -1, 3));
  // That moves the top edge to row -5.25, where the 30th starts; it falls through row -1 and
  // sticks there as well.
  const std::size_t thirtieth = after_randoms(run, 150);
  EXPECT_EQ(run.lines.at(thirtieth), cell_box(32, -5.25f, 0));
  EXPECT_EQ(run.lines.at(next_stuck(run, thirtieth)), cell_box(32, -1, 3));
  // Counted: the run still ends after 500 stuck particles.
  EXPECT_EQ(stuck_after_set_up(run), 500u);
}

// The run ends after the 500th particle sticks: lost particles do not count, and the keyboard is
// polled after every sticking and nowhere else.
class DaskirEnd : public ::testing::TestWithParam<const char*> {};

TEST_P(DaskirEnd, EndsAfterFiveHundredStuckParticles) {
  const TracedRun run = run_traced(GetParam(), options_of({"--keys", "x", "--seed", "11"}));
  ASSERT_EQ(run.status, 0);
  std::size_t polls = 0, lost = 0;
  for (std::size_t i = run.find("seed_from_clock") + 1; i < run.lines.size(); ++i) {
    const std::string& l = run.lines[i];
    if (l.starts_with("poll_key")) {
      ++polls;
      EXPECT_EQ(l, "poll_key \"\"");
      EXPECT_TRUE(is_stuck_box(run.lines[i - 1])) << i << ": " << run.lines[i - 1];
    } else if (l.starts_with("random_unit") && run.lines[i - 1].ends_with(" 0")) {
      ++lost;
    }
  }
  EXPECT_EQ(stuck_after_set_up(run), 500u);
  EXPECT_EQ(polls, 500u);
  EXPECT_GT(lost, 0u);
  EXPECT_EQ(lines_from(run, run.lines.size() - 3),
            (std::vector<std::string>{"poll_key \"\"", "beep", "end_program"}));
}

INSTANTIATE_TEST_SUITE_P(BothForms, DaskirEnd, ::testing::Values("daskir", "daskir-2"),
                         NamedByForm{});
}  // namespace
