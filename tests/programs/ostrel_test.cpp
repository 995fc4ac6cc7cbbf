// ostrel: the ring sweeps, the candidate test, the key test and the 16-bit growth counter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "frame/rounding.h"
#include "platform/program_end.h"
#include "platform/screen.h"
#include "tests/traced_run.h"

namespace {
constexpr int centre = 90;
constexpr float cell_w = 640.0f / 180;
constexpr float cell_h = 460.0f / 180;

struct Cell {
  int col;
  int row;
  bool operator==(const Cell&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Cell& c) {
  return out << "(" << c.col << ", " << c.row << ")";
}

// The cell whose box has this top-left corner.
Cell cell_of(const Box& b) {
  return {centre + static_cast<int>(std::lround((b.x1 - 300) / cell_w)),
          centre + static_cast<int>(std::lround((b.y1 - 230) / cell_h))};
}

int ring_of(Cell c) {
  return std::max(std::abs(c.col - centre), std::abs(c.row - centre));
}

// What happened in one ring sweep: the values drawn and the boxes grown.
struct Sweep {
  int draws = 0;
  std::vector<Box> boxes;
  std::vector<Cell> cells() const {
    std::vector<Cell> out;
    for (const Box& b : boxes) out.push_back(cell_of(b));
    return out;
  }
  std::vector<int> colours() const {
    std::vector<int> out;
    for (const Box& b : boxes) out.push_back(b.colour);
    return out;
  }
};

// The growth of a run, cut into sweeps at each key test; the last one may be cut short.
std::vector<Sweep> sweeps_of(const TracedRun& run) {
  std::vector<Sweep> sweeps;
  Sweep sweep;
  for (std::size_t i = run.find("seed_from_clock") + 1; i < run.lines.size(); ++i) {
    const std::string& line = run.lines[i];
    if (line.starts_with("random_unit")) {
      ++sweep.draws;
    } else if (line.starts_with("fill_box")) {
      sweep.boxes.push_back(box_of(line));
    } else if (line.starts_with("poll_key")) {
      sweeps.push_back(sweep);
      sweep = {};
    } else {
      break;
    }
  }
  if (sweep.draws > 0) sweeps.push_back(sweep);
  return sweeps;
}

std::vector<Box> growth_boxes(const TracedRun& run) {
  std::vector<Box> boxes;
  for (const Sweep& s : sweeps_of(run)) boxes.insert(boxes.end(), s.boxes.begin(), s.boxes.end());
  return boxes;
}

// A --random file of growth outcomes: 'G' draws 0.75, the least value that grows, 'F' the
// greatest value below it.
std::string outcome_file(std::string_view outcomes) {
  std::vector<float> values;
  for (const char c : outcomes) {
    if (c == 'G') values.push_back(0.75f);
    if (c == 'F') values.push_back(0.74999994f);
  }
  return random_file(values);
}

std::string every_candidate_grows(int draws) {
  return outcome_file(std::string(draws, 'G'));
}

// Whether text row `row` starts with `text` in colour 12, as the error report prints it.
bool starts_with_text(const Screen& screen, int row, std::string_view text) {
  return shows_text(screen, row, text, 12, static_cast<int>(text.size()));
}

// A whole run with the form's own generator, to its end after the last pass.
class OstrelFullRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    run_ = new TracedRun(run_traced("ostrel", options_of({"--keys", "xy", "--seed", "11"})));
  }
  static void TearDownTestSuite() { delete run_; }
  static const TracedRun& run() { return *run_; }

 private:
  static TracedRun* run_;
};
TracedRun* OstrelFullRun::run_ = nullptr;

TEST_F(OstrelFullRun, OpensWithItsBannerThenDrawsTheSeedBeforeSeeding) {
  const std::vector<std::string> banner(run().lines.begin() + 1, run().lines.begin() + 7);
  EXPECT_EQ(banner, (std::vector<std::string>{
                        "print_line \"Pindrovalk afgeleid van Murvane\"",
                        "print_line \"Quick growth fractal derived from Murvane\"",
                        "print_line \"" + std::string(41, '*') + "\"", "print_line \"\"",
                        "print_line \"Druk toets om te stoppen/Press a key to stop\"",
                        "print_line \"" + std::string(44, '*') + "\""}));
  EXPECT_LT(run().find("play_tune \"o4l24d\""), run().lines.size());

  const std::size_t cleared = run().find("clear_screen");
  ASSERT_LT(cleared + 3, run().lines.size());
  EXPECT_EQ(run().lines[cleared - 1], "set_text_colour 12");
  EXPECT_EQ(run().lines[cleared + 1], "fill_box 300 230 302.55554 231.55556 3");
  EXPECT_EQ(run().lines[cleared + 2], "seed_from_clock");
  EXPECT_TRUE(run().lines[cleared + 3].starts_with("random_unit"));
}

TEST_F(OstrelFullRun, SweepsRingsOneToPassInEachOfTheEightyNinePasses) {
  const std::vector<Sweep> sweeps = sweeps_of(run());
  ASSERT_EQ(sweeps.size(), 89u * 90 / 2);
  std::size_t s = 0;
  for (int pass = 1; pass <= 89; ++pass) {
    for (int ring = 1; ring <= pass; ++ring, ++s) {
      for (const Cell c : sweeps[s].cells()) {
        ASSERT_EQ(ring_of(c), ring) << c << " in pass " << pass;
        ASSERT_NE(std::abs(c.col - centre), std::abs(c.row - centre)) << c << " is a corner";
      }
    }
  }
  const std::vector<std::string> tail(run().lines.end() - 5, run().lines.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"poll_key \"\"", "beep", "read_key \"y\"",
                                            "clear_screen", "end_program"}));
  EXPECT_EQ(run().status, 0);
}

TEST_F(OstrelFullRun, ColoursCycleThroughZeroToSevenInGrowthOrder) {
  const std::vector<Box> boxes = growth_boxes(run());
  ASSERT_GT(boxes.size(), 1000u);
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    ASSERT_EQ(boxes[i].colour, static_cast<int>(i % 8)) << "growth " << i;
    ASSERT_EQ(boxes[i].x2, cell_w - 1 + boxes[i].x1);
    ASSERT_EQ(boxes[i].y2, cell_h - 1 + boxes[i].y1);
  }
}

TEST(OstrelSweep, WhenEveryCandidateGrows) {
  const TracedRun run = run_traced(
      "ostrel",
      options_of({"--keys", "x", "--random", every_candidate_grows(60), "--max-ops", "100"}));
  const std::vector<Sweep> sweeps = sweeps_of(run);
  ASSERT_GE(sweeps.size(), 4u);

  // Pass 1: the seed's four neighbours, clockwise from the top, each box at its place.
  const std::vector<std::string> pass_one(run.lines.begin() + 24, run.lines.begin() + 33);
  EXPECT_EQ(pass_one,
            (std::vector<std::string>{
                "random_unit 0.75", "fill_box 300 227.44444 302.55554 229 0", "random_unit 0.75",
                "fill_box 303.55554 230 306.11108 231.55556 1", "random_unit 0.75",
                "fill_box 300 232.55556 302.55554 234.11111 2", "random_unit 0.75",
                "fill_box 296.44446 230 299 231.55556 3", "poll_key \"\""}));

  // Pass 2, ring 1: the occupied cells grow again in the next colours.
  const std::vector<Cell> ring_one{{90, 89}, {91, 90}, {90, 91}, {89, 90}};
  EXPECT_EQ(sweeps[1].cells(), ring_one);
  EXPECT_EQ(sweeps[1].colours(), (std::vector<int>{4, 5, 6, 7}));

  // Pass 2, ring 2: the second cell of each side grows from the first, grown just before it;
  // the cells next to the corners are visited first but find nothing yet.
  EXPECT_EQ(sweeps[2].draws, 8);
  EXPECT_EQ(sweeps[2].cells(),
            (std::vector<Cell>{
                {90, 88}, {91, 88}, {92, 90}, {92, 91}, {90, 92}, {89, 92}, {88, 90}, {88, 89}}));
  EXPECT_EQ(sweeps[2].colours(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));

  // Pass 3, ring 1: every cell now lies between occupied cells, above and below or left and
  // right, so none is a candidate although the seed is its inward neighbour.
  EXPECT_EQ(sweeps[3].draws, 0);
}

TEST(OstrelSweep, AnOutwardNeighbourAloneMakesNoCandidate) {
  // Grows (90, 89), (90, 88), (90, 87) and (90, 86) upwards, then (89, 86) and (88, 86) along
  // ring 4, while every other candidate fails by the least margin. (88, 87) on ring 3 then has
  // only its outward neighbour (88, 86) occupied.
  const std::string outcomes =
      "GFFF"               // pass 1
      "FFFF GF"            // pass 2
      "FFF FFF GF"         // pass 3
      "FFF FF FFF GF"      // pass 4: (90, 88) lies between (90, 87) and (90, 89)
      "FFF FF FF GFF FF"   // pass 5
      "FFF FF FF GFF FFF"  // pass 6: (89, 86) lies between (88, 86) and (90, 86)
      "FFF FF FF";         // pass 7, rings 1 to 3
  const TracedRun run = run_traced(
      "ostrel",
      options_of({"--keys", "x", "--random", outcome_file(outcomes), "--max-ops", "200"}));
  const std::vector<Sweep> sweeps = sweeps_of(run);
  ASSERT_GE(sweeps.size(), 24u);
  const std::vector<int> expected_draws{4, 4, 2, 3, 3, 2, 3, 2, 3, 2, 3, 2,
                                        2, 3, 2, 3, 2, 2, 3, 3, 0, 3, 2, 2};
  std::vector<int> draws;
  std::vector<Cell> grown;
  for (std::size_t s = 0; s < expected_draws.size(); ++s) {
    draws.push_back(sweeps[s].draws);
    for (const Cell c : sweeps[s].cells()) grown.push_back(c);
  }
  EXPECT_EQ(grown, (std::vector<Cell>{{90, 89}, {90, 88}, {90, 87}, {90, 86}, {89, 86}, {88, 86}}));
  EXPECT_EQ(draws, expected_draws) << "pass 7, ring 3 visits (89, 87) and (91, 87) only";
}

TEST(OstrelKey, TakesEffectOnlyAfterTheRingsFourSidesThenOneMoreKeyEnds) {
  const std::string stream = every_candidate_grows(4);
  const TracedRun probe =
      run_traced("ostrel", options_of({"--keys", "x", "--random", stream, "--max-ops", "40"}));
  const std::size_t second_box = probe.find("fill_box 303.55554 230 306.11108 231.55556 1");
  ASSERT_LT(second_box, probe.lines.size());

  const std::string press = std::to_string(second_box + 1) + ":k";  // operations count from 1
  const TracedRun run =
      run_traced("ostrel", options_of({"--keys", "xy", "--random", stream, "--press", press}));
  EXPECT_EQ(run.status, 0);
  const std::vector<std::string> rest(run.lines.begin() + second_box, run.lines.end());
  EXPECT_EQ(rest, (std::vector<std::string>{
                      "fill_box 303.55554 230 306.11108 231.55556 1", "random_unit 0.75",
                      "fill_box 300 232.55556 302.55554 234.11111 2", "random_unit 0.75",
                      "fill_box 296.44446 230 299 231.55556 3", "poll_key \"k\"", "beep",
                      "read_key \"y\"", "clear_screen", "end_program"}));
}

TEST(OstrelGrownCounter, FirstFormStopsWithOverflowAfterThe32768thGrowthIsDrawn) {
  const TracedRun run =
      run_traced("ostrel", options_of({"--keys", "xy", "--random", every_candidate_grows(32768)}));
  EXPECT_EQ(run.status, status_run_time_error);
  const std::vector<Box> boxes = growth_boxes(run);
  ASSERT_EQ(boxes.size(), 32768u);
  EXPECT_EQ(boxes.back().colour, 7);
  const std::vector<std::string> tail(run.lines.end() - 4, run.lines.end());
  EXPECT_EQ(tail[0], "random_unit 0.75");
  EXPECT_TRUE(tail[1].starts_with("fill_box"));
  EXPECT_EQ(tail[2], "error \"Overflow\"");
  EXPECT_EQ(tail[3], "end_program");
  EXPECT_TRUE(starts_with_text(run.screen, 1, "Overflow"));
  EXPECT_TRUE(starts_with_text(run.screen, 2, "in ostrel, try_grow"));
}

TEST(OstrelGrownCounter, SecondFormWrapsAndColoursKeepTheSignOfTheCount) {
  const TracedRun run = run_traced(
      "ostrel-2",
      options_of({"--keys", "x", "--random", every_candidate_grows(32777), "--max-ops", "70000"}));
  ASSERT_TRUE(run.find("error \"Overflow\"") == run.lines.size());
  const std::vector<Box> boxes = growth_boxes(run);
  ASSERT_GE(boxes.size(), 32777u);
  std::vector<int> colours;
  for (std::size_t i = 32766; i < 32777; ++i) colours.push_back(boxes[i].colour);
  EXPECT_EQ(colours, (std::vector<int>{6, 7, 0, -7, -6, -5, -4, -3, -2, -1, 0}));

  // The second form draws the low four bits of the colour; -1 is the current colour.
  const auto pixel_of = [&](const Box& b) {
    return run.screen.at(static_cast<int>(round_half_even(b.x1)),
                         static_cast<int>(round_half_even(b.y1)));
  };
  EXPECT_EQ(pixel_of(boxes[32769]), 9);
  EXPECT_EQ(pixel_of(boxes[32775]), 12);
}
}  // namespace
