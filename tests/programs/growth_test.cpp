// growth: the size prompt, the grid of a cell size, the colour table and the rows, through the
// headless runner's trace.
#include <gtest/gtest.h>

#include "frame/console_services.h"
#include "growth/growth.h"
#include "libraries/replay/key_script.h"
#include "platform/memory/headless_platform.h"
#include "platform/program_end.h"
#include "tests/case_name.h"
#include "tests/traced_run.h"

namespace {
// The trace writes the entry in quotes after this prefix and then a number, so Enter alone ends
// the line with "" 0. The trailing space matters because growth_runs takes the prefix's length as
// the index of the opening quote.
const std::string prompt_line = "prompt_number \"Afmeting hokjes / Size cells (0=END) : \" ";
// Four values that fill the colour table without a redraw. The expected colours fit floor(16 *
// value) + 1: 0.2 gives 3.2, so colour 4, and 0.8 gives 12.8, so colour 13.
const std::vector<float> colours_4_7_10_13{0.2f, 0.4f, 0.6f, 0.8f};
constexpr float occupied = 0.9f;
constexpr float free_cell = 0.5f;  // only a value above one half occupies a cell

// What happened after one accepted size: its entry, and what the program drew until the next.
struct GrowthRun {
  std::string entry;
  int randoms = 0;
  std::vector<Box> boxes;
};

// Splits the trace at the prompts, so each draw and box is counted for the latest entry. A prompt
// must come before the first random_unit or fill_box line, because runs.back() needs an element.
// The final "0" entry also gets a GrowthRun, which is why two entries are expected for one growth.
std::vector<GrowthRun> growth_runs(const TracedRun& run) {
  std::vector<GrowthRun> runs;
  for (const std::string& line : run.lines) {
    if (line.starts_with(prompt_line)) {
      const auto open = prompt_line.size();
      // For an entry traced as "10", the closing quote is at open + 3, so the length is 3 - 1 = 2
      // characters.
      runs.push_back({line.substr(open + 1, line.find('"', open + 1) - open - 1), 0, {}});
    } else if (line.starts_with("random_unit ")) {
      ++runs.back().randoms;
    } else if (line.starts_with("fill_box ")) {
      runs.back().boxes.push_back(box_of(line));
    }
  }
  return runs;
}

// Joins value lists in the order the program will draw them: colours first, then the base row,
// then the grown rows. The left operand is taken by value, so the named constants stay unchanged.
std::vector<float> operator+(std::vector<float> a, const std::vector<float>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<float> times(int n, float value) {
  return std::vector<float>(n, value);
}

// A headless run of `executable` with this key script, `random_unit` giving `randoms` first.
TracedRun grow(const std::string& keys, const std::vector<float>& randoms = {},
               const std::string& executable = "growth") {
  // With no values given, the --random option is left out altogether, so no random file is
  // written.
  if (randoms.empty()) return run_traced(executable, options_of({"--keys", keys}));
  return run_traced(executable, options_of({"--keys", keys, "--random", random_file(randoms)}));
}

TEST(GrowthTitle, EnterAsTheTitleKeyEndsTheProgramBeforeAnyGrowth) {
  // One Enter serves both the title and the prompt: wait_key leaves the key to be read as input.
  // This is why the other scripts can begin directly with the size.
  const TracedRun run = grow("{enter}");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.lines[4],
            "print_line \"indien minstens \\x82\\x82n bezet, dan toevalsbezetting (x,y)\"");
  const std::vector<std::string> after_title(run.lines.begin() + run.find("wait_key"),
                                             run.lines.end());
  EXPECT_EQ(after_title, (std::vector<std::string>{"wait_key", "clear_screen", "seed_from_clock",
                                                   "play_tune \"o3l24d\"", prompt_line + "\"\" 0",
                                                   "end_program"}));
}

TEST(GrowthTitle, ADigitAsTheTitleKeyIsTheFirstCharacterOfTheEntry) {
  const TracedRun run = grow("7{enter}0{enter}");
  const auto runs = growth_runs(run);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].entry, "7");
  EXPECT_EQ(runs[1].entry, "0");
  EXPECT_EQ(run.lines.back(), "end_program");
}

TEST(Growth, ATuneBeforeEveryQuestionOneSeedAndNoKeyReadWhileGrowing) {
  const TracedRun run =
      run_traced("growth", options_of({"--keys", "10{enter}", "--press", "40:12{enter}0{enter}"}));
  const auto runs = growth_runs(run);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[1].entry, "12");  // typed while the first run grew
  EXPECT_EQ(runs[2].entry, "0");
  EXPECT_GT(runs[0].boxes.size(), 0u);
  EXPECT_EQ(run.starting("seed_from_clock").size(), 1u);
  EXPECT_TRUE(run.starting("poll_key").empty());
  EXPECT_TRUE(run.starting("read_key").empty());
  for (std::size_t i = 0; i < run.lines.size(); ++i) {
    if (run.lines[i].starts_with(prompt_line)) {
      EXPECT_EQ(run.lines[i - 1], "play_tune \"o3l24d\"");
    }
  }
  EXPECT_EQ(run.lines.back(), "end_program");
}

TEST(Growth, AFloodOfKeysWhileGrowingKeepsTheFirstSixteenForTheNextEntry) {
  // The kept keys come before the rest of the script: sixteen 3s, then the script's second {enter}
  // closes that entry, and 0{enter} ends the program.
  const TracedRun run = run_traced("growth", options_of({"--keys", "10{enter}{enter}0{enter}",
                                                         "--press", "40:" + std::string(40, '3')}));
  const auto runs = growth_runs(run);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[1].entry, std::string(16, '3'));
  EXPECT_EQ(runs[2].entry, "0");
  EXPECT_EQ(run.lines.back(), "end_program");
}

TEST(Growth, Size10FillsSixtyOneColumnsAndFortyGrownRows) {
  const TracedRun run =
      grow("10{enter}0{enter}", colours_4_7_10_13 + times(61 + 40 * 59, occupied));
  const auto runs = growth_runs(run);
  ASSERT_EQ(runs.size(), 2u);
  // 600 / 10 = 60 is the last column, so the base row draws 61 numbers. Each of the 400 / 10 = 40
  // rows below draws for columns 1 to 59, and the colour table takes the first 4.
  EXPECT_EQ(runs[0].randoms, 4 + 61 + 40 * 59);
  ASSERT_EQ(runs[0].boxes.size(), 61u + 40 * 59);
  for (int x = 0; x <= 60; ++x) {
    const float bx = 20 + 10 * x;
    ASSERT_EQ(runs[0].boxes[x], (Box{bx, 20, bx + 9, 29, 4}));
  }
  for (int y = 1; y <= 40; ++y) {
    for (int x = 1; x <= 59; ++x) {
      const float bx = 20 + 10 * x;
      const float by = 20 + 10 * y;
      // The colour is the table entry numbered by the occupied cells among the three above. Row 1
      // sees the full base row, so it has 3 everywhere and colour 13. From row 2 on, columns 1 and
      // 59 have an empty edge column above on one side, which leaves 2 and colour 10.
      const bool beside_an_edge = y > 1 && (x == 1 || x == 59);  // edge columns grow no more
      ASSERT_EQ(runs[0].boxes[61 + (y - 1) * 59 + (x - 1)],
                (Box{bx, by, bx + 9, by + 9, beside_an_edge ? 10 : 13}));
    }
  }
  // Box corners are inclusive: column 60 covers x 620 to 629, and row 40 covers y 420 to 429. The
  // probe at x 605 falls in column 58, away from the edge columns that get colour 10.
  EXPECT_EQ(run.screen.at(629, 25), 4);
  EXPECT_EQ(run.screen.at(630, 25), 0);
  EXPECT_EQ(run.screen.at(605, 429), 13);
  EXPECT_EQ(run.screen.at(605, 430), 0);
}

// 0.1f is slightly more than 0.1, so 600 / 0.1f lies just below 6000 and truncates to 5999, and
// 400 / 0.1f likewise gives 3999. Rounding either quotient to float first would give 6000 and
// 4000, and one column and one row too many.
TEST(Growth, Size0Point1Gives5999ColumnsAnd3999Rows) {
  // A base row with only column 3, then a line straight down it: columns 2 to 4 draw each row.
  std::vector<float> base = times(6000, free_cell);
  base[3] = occupied;
  std::vector<float> rows;
  for (int y = 1; y <= 3999; ++y) rows.insert(rows.end(), {free_cell, occupied, free_cell});
  const auto runs = growth_runs(grow("0.1{enter}0{enter}", colours_4_7_10_13 + base + rows));
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].randoms, 4 + 6000 + 3 * 3999);
  ASSERT_EQ(runs[0].boxes.size(), 1u + 3999);
  EXPECT_EQ(runs[0].boxes.back().y1, 3999 * 0.1f + 20);
}

TEST(Growth, Size7Point5KeepsItsFraction) {
  const auto runs = growth_runs(
      grow("7.5{enter}0{enter}", colours_4_7_10_13 + times(81, occupied) + times(79, free_cell)));
  // The last column is 600 / 7.5 = 80. Row 1 draws for columns 1 to 79 and all stay free, so the
  // run ends there without another draw.
  ASSERT_EQ(runs[0].randoms, 4 + 81 + 79);
  ASSERT_EQ(runs[0].boxes.size(), 81u);
  EXPECT_EQ(runs[0].boxes[0], (Box{20, 20, 26.5f, 26.5f, 4}));
  EXPECT_EQ(runs[0].boxes[1], (Box{27.5f, 20, 34, 26.5f, 4}));
  EXPECT_EQ(runs[0].boxes[80], (Box{620, 20, 626.5f, 26.5f, 4}));
}

TEST(Growth, ASizeBelow1DrawsBoxesWithTheCornersReversed) {
  const TracedRun run =
      grow("0.5{enter}0{enter}", colours_4_7_10_13 + std::vector<float>{occupied} +
                                     times(1200, free_cell) + std::vector<float>{free_cell});
  const auto runs = growth_runs(run);
  // 600 / 0.5 = 1200 gives 1201 base cells. With just column 0 occupied, column 1 is the one cell
  // of row 1 that has something above it, hence the single extra draw.
  ASSERT_EQ(runs[0].randoms, 4 + 1201 + 1);
  // The far corner is 20 + 0.5 - 1 = 19.5, before the near one. The pixel checks below show that
  // such a box still colours pixel 20 alone.
  ASSERT_EQ(runs[0].boxes, (std::vector<Box>{{20, 20, 19.5f, 19.5f, 4}}));
  EXPECT_EQ(run.screen.at(20, 20), 4);
  EXPECT_EQ(run.screen.at(19, 20), 0);
  EXPECT_EQ(run.screen.at(21, 20), 0);
}

struct WideCase {
  const char* size;
  float s;
  int base_cells;
};

class GrowthWideCells : public ::testing::TestWithParam<WideCase> {};

// With a last column of 1 or 0 there is no column between the edges, so nothing grows below the
// base row. base_cells is the whole part of 600 / s, plus 1: 600 / 350 gives 2 and 600 / 700 gives
// 1, where the second occupied value goes unused.
TEST_P(GrowthWideCells, GrowOnlyTheBaseRowClippedByTheScreen) {
  const WideCase c = GetParam();
  const TracedRun run =
      grow(std::string(c.size) + "{enter}0{enter}", colours_4_7_10_13 + times(2, occupied));
  const auto runs = growth_runs(run);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].randoms, 4 + c.base_cells);
  std::vector<Box> base;
  for (int x = 0; x < c.base_cells; ++x) {
    const float bx = x * c.s + 20;
    base.push_back({bx, 20, bx + c.s - 1, 20 + c.s - 1, 4});
  }
  EXPECT_EQ(runs[0].boxes, base);
  // In all three sizes the last box spans x 639, so its height decides: size 350 ends at y 369 and
  // misses the corner, while 500 reaches 519.
  EXPECT_EQ(run.screen.at(639, 479), 20 + c.s - 1 >= 479 ? 4 : 0);  // reached, or clipped at
  EXPECT_EQ(run.screen.at(19, 20), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, GrowthWideCells,
                         ::testing::Values(WideCase{"350", 350, 2}, WideCase{"500", 500, 2},
                                           WideCase{"700", 700, 1}),
                         NamedBy<&WideCase::size>{});

// A cell draws a number when something above it is occupied, so an empty base row leaves row 1
// nothing to draw. The second run needs its own four colour values because the table is filled
// anew for each size.
TEST(Growth, AnEmptyBaseRowEndsTheRunAfterRow1WithoutRandomNumbers) {
  const auto runs =
      growth_runs(grow("10{enter}10{enter}0{enter}", colours_4_7_10_13 + times(61, free_cell) +
                                                         colours_4_7_10_13 + times(61, free_cell)));
  ASSERT_EQ(runs.size(), 3u);
  for (int i : {0, 1}) {
    EXPECT_EQ(runs[i].randoms, 4 + 61);
    EXPECT_TRUE(runs[i].boxes.empty());
  }
}

TEST(Growth, EveryRunStartsFromEmptyRows) {
  // Size 200: columns 0 to 3, rows 1 and 2. The first run ends with columns 1 and 2 occupied;
  // the second, with an empty base row, must find nothing above row 1.
  const auto runs = growth_runs(grow(
      "200{enter}200{enter}0{enter}",
      colours_4_7_10_13 + times(4 + 2 + 2, occupied) + colours_4_7_10_13 + times(4, free_cell)));
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].randoms, 4 + 4 + 2 + 2);
  EXPECT_EQ(runs[0].boxes.size(), 8u);
  // Occupied cells left over from the first run would show here as extra draws.
  EXPECT_EQ(runs[1].randoms, 4 + 4);
  EXPECT_TRUE(runs[1].boxes.empty());
}

TEST(Growth, TheColourTableRedrawsRepeatsAndTheRowAboveChoosesTheColour) {
  // 4; 4 again, then 7; 7 (like entry 1), then 4 (like entry 0), then 10; 10, 7, then 1.
  const std::vector<float> colours{0.2f, 0.2f, 0.4f, 0.4f, 0.2f, 0.6f, 0.6f, 0.4f, 0.0f};
  std::vector<float> base = times(61, free_cell);
  base[0] = base[1] = base[2] = base[5] = occupied;
  // Row 1: columns 1 to 6 have occupied cells above (3, 2, 1, 1, 1, 1); row 2 stays empty.
  const auto runs = growth_runs(
      grow("10{enter}0{enter}", colours + base + times(6, occupied) + times(7, free_cell)));
  ASSERT_EQ(runs[0].randoms, 9 + 61 + 6 + 7);
  EXPECT_EQ(runs[0].boxes, (std::vector<Box>{{20, 20, 29, 29, 4},
                                             {30, 20, 39, 29, 4},
                                             {40, 20, 49, 29, 4},
                                             {70, 20, 79, 29, 4},
                                             {30, 30, 39, 39, 1},
                                             {40, 30, 49, 39, 10},
                                             {50, 30, 59, 39, 7},
                                             {60, 30, 69, 39, 7},
                                             {70, 30, 79, 39, 7},
                                             {80, 30, 89, 39, 7}}));
}

struct FormCase {
  const char* executable;
  int drawn;
};

class GrowthColour16 : public ::testing::TestWithParam<FormCase> {};

// The trace keeps the program's colour number 16 in both forms; the pixel read back from the
// screen is what differs. 0.99 gives 15.84, so colour 16 becomes table entry 0, the base row's
// colour.
TEST_P(GrowthColour16, IsWhiteInTheFirstFormAndBlackInTheSecond) {
  const FormCase c = GetParam();
  const std::vector<float> randoms{0.99f, 0.2f, 0.4f, 0.6f, occupied};
  const TracedRun run = grow("10{enter}0{enter}", randoms + times(61, free_cell), c.executable);
  const auto runs = growth_runs(run);
  ASSERT_EQ(runs[0].boxes, (std::vector<Box>{{20, 20, 29, 29, 16}}));
  EXPECT_EQ(run.screen.at(25, 25), c.drawn);
}

INSTANTIATE_TEST_SUITE_P(Forms, GrowthColour16,
                         ::testing::Values(FormCase{"growth", 15}, FormCase{"growth-2", 0}),
                         (NamedBy<&FormCase::executable, form_name_of>{}));

TEST(Growth, TheLargestRowArrayIsServed) {
  // 600 / 0.0366211 lies just below 16384: 16384 entries of 4 bytes, exactly the limit.
  const auto runs =
      growth_runs(grow("0.0366211{enter}0{enter}", colours_4_7_10_13 + times(16384, free_cell)));
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].randoms, 4 + 16384);
}

struct FailureCase {
  const char* size;
  const char* message;
  const char* where;
};

class GrowthFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(GrowthFailure, StopsWithTheReportWhereItHappened) {
  const FailureCase c = GetParam();
  const TracedRun run = grow(std::string(c.size) + "{enter}x");
  EXPECT_EQ(run.status, status_run_time_error);
  ASSERT_GE(run.lines.size(), 4u);
  // The prompt is directly followed by the error lines with no random_unit between, so the failure
  // comes before the colour table is drawn.
  EXPECT_TRUE(run.lines.end()[-4].starts_with(prompt_line + '"' + c.size + '"'));
  EXPECT_EQ(std::vector<std::string>(run.lines.end() - 3, run.lines.end()),
            (std::vector<std::string>{"clear_screen", "error \"" + std::string(c.message) + '"',
                                      "end_program"}));

  // The operation named in the report, from the program run on a console of its own.
  HeadlessPlatform platform(parse_key_script(std::string(c.size) + "{enter}"), 0);
  // The traced error line carries the message without the operation, so growth is called directly
  // here and the thrown error's where is compared.
  ConsoleServices console(first_form, platform);
  try {
    growth(console);
    ADD_FAILURE() << "no run-time error";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.message, c.message);
    EXPECT_EQ(error.where, c.where);
  }
}

// The last column is 600 / size. -5 gives -120 and 0.03662109375 gives exactly 16384, one entry
// past the largest array; both fail as subscripts. 0.0184 gives about 32608, which can still be
// stored, but 0.018310546875 gives 32768 and -0.01 gives -60000, both outside a signed 16-bit
// range, so storing last_col fails first.
INSTANTIATE_TEST_SUITE_P(
    Sizes, GrowthFailure,
    ::testing::Values(FailureCase{"-5", "Subscript out of range", "making prev_row"},
                      FailureCase{"-0.02", "Subscript out of range", "making prev_row"},
                      FailureCase{"0.03662109375", "Subscript out of range", "making prev_row"},
                      FailureCase{"0.0184", "Subscript out of range", "making prev_row"},
                      FailureCase{"0.018310546875", "Overflow", "storing last_col"},
                      FailureCase{"-0.01", "Overflow", "storing last_col"}),
    NamedBy<&FailureCase::size>{});
}  // namespace
