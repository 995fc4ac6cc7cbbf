// The figures read from runs of every program with fixed seeds, against values worked out by hand
// from the lines of their traces quoted here, and the CSV of a run read back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>

#include "hosts/analysis/growth_watch.h"
#include "hosts/analysis/stats_report.h"
#include "hosts/catalog/catalog.h"
#include "hosts/headless/headless_run.h"
#include "tests/traced_run.h"

namespace {
struct WatchedRun {
  TracedRun traced;
  GrowthFigures figures;
};

// With `traced` false the run writes no trace: telvask's whole run writes tens of millions of
// lines.
WatchedRun run_watched(std::string_view executable, const std::vector<std::string>& flags,
                       bool traced = true) {
  const auto exe = find_executable(executable);
  const auto watch = watch_for(exe->program_name);
  std::ostringstream trace;
  const HeadlessRun run =
      run_headless(*exe, options_of(flags), traced ? &trace : nullptr, nullptr, watch.get());
  WatchedRun out{{run.status, {}, run.screen}, watch->figures()};
  std::istringstream in(trace.str());
  for (std::string line; std::getline(in, line);) out.traced.lines.push_back(line);
  return out;
}

// Whether the trace holds these lines one after the other.
bool holds(const TracedRun& run, const std::vector<std::string>& lines) {
  for (std::size_t at = run.find(lines[0]); at < run.lines.size();
       at = run.find(lines[0], at + 1)) {
    if (std::equal(
            lines.begin(), lines.end(), run.lines.begin() + static_cast<long>(at),
            run.lines.begin() + static_cast<long>(std::min(run.lines.size(), at + lines.size())))) {
      return true;
    }
  }
  return false;
}

struct Step {
  long mass;
  Cell cell;
  double largest, gyration;
};

void expect_first_steps(const GrowthFigures& f, const std::vector<Step>& steps) {
  ASSERT_GE(f.steps.size(), steps.size());
  for (std::size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(f.steps[i].mass, steps[i].mass) << i;
    EXPECT_EQ(f.steps[i].cell, steps[i].cell) << i;
    EXPECT_NEAR(f.steps[i].radius.largest, steps[i].largest, 1e-12) << i;
    EXPECT_NEAR(f.steps[i].radius.gyration, steps[i].gyration, 1e-12) << i;
  }
}

TEST(ClusterFigures, MurvaneCountsAWalkerRedrawnInCyanWhereItStands) {
  const WatchedRun run = run_watched("murvane", {"--seed", "1", "--keys", "x"});
  // The seed at (320, 240); launches are cyan too, but not drawn again where they stand.
  EXPECT_TRUE(holds(run.traced, {"fill_box 316 236 324 244 3", "poll_key \"\"",
                                 "random_unit 0.5665615", "fill_box 316 204 324 212 3",
                                 "random_unit 0.7457817", "fill_box 316 204 324 212 0"}));
  // The first walker to stick, one cell above the seed: (0, -1).
  EXPECT_TRUE(holds(run.traced, {"fill_box 316 228 324 236 -1", "fill_box 316 228 324 236 3"}));
  expect_first_steps(run.figures, {{1, {0, 0}, 0, 0},
                                   {2, {0, -1}, 1, std::sqrt(1 / 2.0)},
                                   {3, {0, -2}, 2, std::sqrt(5 / 3.0)},
                                   {4, {-1, -2}, std::sqrt(5), std::sqrt(10 / 4.0)}});
  EXPECT_EQ(run.figures.steps.back().mass, 502);  // the seed and 501 walkers
  EXPECT_EQ(run.figures.cells.size(), 502u);
}

TEST(ClusterFigures, OstrelCountsEachCellOnceHoweverOftenItGrows) {
  const WatchedRun run = run_watched("ostrel", {"--seed", "1", "--keys", "xy"});
  // The seed's box at (300, 230); cells are 3.5555556 by 2.5555556 pixels. Below the seed (0, 1)
  // grows in black, right of it (1, 0), then below it again (no new cell), two below (0, 2).
  EXPECT_TRUE(holds(run.traced, {"fill_box 300 230 302.55554 231.55556 3"}));
  const auto boxes = run.traced.starting("fill_box");
  ASSERT_GE(boxes.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(boxes.begin() + 1, boxes.begin() + 5),
            (std::vector<std::string>{"fill_box 300 232.55556 302.55554 234.11111 0",
                                      "fill_box 303.55554 230 306.11108 231.55556 1",
                                      "fill_box 300 232.55556 302.55554 234.11111 2",
                                      "fill_box 300 235.11111 302.55554 236.66667 3"}));
  expect_first_steps(run.figures, {{1, {0, 0}, 0, 0},
                                   {2, {0, 1}, 1, std::sqrt(1 / 2.0)},
                                   {3, {1, 0}, 1, std::sqrt(2 / 3.0)},
                                   {4, {0, 2}, 2, std::sqrt(6 / 4.0)}});
  EXPECT_EQ(static_cast<std::size_t>(run.figures.steps.back().mass), run.figures.cells.size());
}

TEST(ClusterFigures, DaskirCountsEveryCyanBoxAfterTheSeed) {
  const WatchedRun run = run_watched("daskir", {"--seed", "1", "--keys", "x"});
  // The seed's box at (320, 224), cells 10 by 8 pixels; the first three particles stick below,
  // left of and below left of it.
  const auto cyan = run.traced.starting("fill_box");
  std::vector<std::string> sticks;
  for (const auto& line : cyan) {
    if (line.ends_with(" 3") && sticks.size() < 4) sticks.push_back(line);
  }
  EXPECT_EQ(sticks,
            (std::vector<std::string>{"fill_box 320 224 329 231 3", "fill_box 320 232 329 239 3",
                                      "fill_box 310 224 319 231 3", "fill_box 310 232 319 239 3"}));
  expect_first_steps(run.figures, {{1, {0, 0}, 0, 0},
                                   {2, {0, 1}, 1, std::sqrt(1 / 2.0)},
                                   {3, {-1, 0}, 1, std::sqrt(2 / 3.0)},
                                   {4, {-1, 1}, std::sqrt(2), 1}});
  EXPECT_EQ(run.figures.steps.back().mass, 501);  // the seed and 500 particles
}

TEST(ClusterFigures, TelvaskCountsTheMembersEachSweepDraws) {
  // Up to the first sweep of three members, at operation 4490.
  const WatchedRun run =
      run_watched("telvask", {"--seed", "1", "--keys", "xy", "--max-ops", "4490"});
  // Cells 10 by 5 pixels. The first sweep that draws two members: the seed at (61, 29), the new
  // one a cell left of it; the first with three: (26, 26), then (-1, 0) and (-1, 1) from it.
  EXPECT_TRUE(holds(run.traced,
                    {"poll_key \"\"", "random_unit 0.76887673", "random_unit 0.91083866",
                     "fill_box 620 145 630 150 0", "fill_box 610 145 620 150 3",
                     "fill_box 610 145 620 150 0", "fill_box 600 145 610 150 3", "poll_key \"\""}));
  EXPECT_TRUE(holds(run.traced,
                    {"fill_box 260 125 270 130 0", "fill_box 260 130 270 135 3",
                     "fill_box 250 125 260 130 0", "fill_box 250 130 260 135 3",
                     "fill_box 250 130 260 135 0", "fill_box 250 135 260 140 3", "poll_key \"\""}));
  expect_first_steps(
      run.figures,
      {{1, {0, 0}, 0, 0}, {2, {-1, 0}, 1, std::sqrt(1 / 2.0)}, {3, {-1, 1}, std::sqrt(2), 1}});
  EXPECT_EQ(run.figures.steps.size(), 3u);
  const WatchedRun whole = run_watched("telvask", {"--seed", "1", "--keys", "xy"}, false);
  EXPECT_EQ(whole.figures.steps.back().mass, 61);  // the seed and the 60 absorbed
}

TEST(RowFigures, GrowthCountsTheCellsOfEachRowAndTheirWidth) {
  // Size 50: columns 0..12 in the base row (floor(600 / 50) = 12), 1..11 below, rows 0..8.
  const WatchedRun run =
      run_watched("growth", {"--seed", "1", "--keys", "{shift}50{enter}0{enter}"});
  const auto boxes = run.traced.starting("fill_box");
  // The base row: columns 1, 2, 3, 5, 7, 9 and 12 (x = 20 + 50 column).
  EXPECT_EQ(std::vector<std::string>(boxes.begin(), boxes.begin() + 8),
            (std::vector<std::string>{"fill_box 70 20 119 69 9", "fill_box 120 20 169 69 9",
                                      "fill_box 170 20 219 69 9", "fill_box 270 20 319 69 9",
                                      "fill_box 370 20 419 69 9", "fill_box 470 20 519 69 9",
                                      "fill_box 620 20 669 69 9", "fill_box 70 70 119 119 16"}));
  const auto& rows = run.figures.rows;
  ASSERT_EQ(rows.size(), 9u);  // every row grew
  EXPECT_EQ(rows[0].cells, 7);
  EXPECT_EQ(rows[0].columns, 13);
  EXPECT_EQ(rows[0].width, 12);  // columns 1 to 12
  EXPECT_NEAR(rows[0].fraction(), 7 / 13.0, 1e-12);
  // Row 1: columns 1, 2, 3, 10 and 11 (x = 70, 120, 170, 520, 570).
  EXPECT_EQ(rows[1].cells, 5);
  EXPECT_EQ(rows[1].columns, 11);
  EXPECT_EQ(rows[1].width, 11);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].run, 1);
    EXPECT_EQ(rows[i].row, static_cast<int>(i));
    EXPECT_EQ(rows[i].size, 50);
  }
}

TEST(RowFigures, ARunEndsWithTheRowThatGrewEmpty) {
  const WatchedRun run =
      run_watched("growth", {"--seed", "1", "--keys", "{shift}7.5{enter}3{enter}0{enter}"});
  const auto& rows = run.figures.rows;
  ASSERT_FALSE(rows.empty());
  for (const int r : {1, 2}) {
    const auto last =
        std::find_if(rows.rbegin(), rows.rend(), [&](const RowStep& s) { return s.run == r; });
    ASSERT_NE(last, rows.rend());
    EXPECT_EQ(last->cells, 0) << r;
    EXPECT_EQ(last->width, 0) << r;
    EXPECT_LT(last->row, r == 1 ? 53 : 133) << r;  // before floor(400 / size), the last row
  }
}

TEST(RowFigures, ARunIsOverWhenTheNextSizeIsAsked) {
  // Size 50: columns 0..12, rows 0..8 (x = 20 + 50 column, y = 20 + 50 row).
  const auto watch = watch_for("growth");
  watch->size_asked();
  watch->size_entered(50);
  watch->box(70, 20, 119, 69, 9);
  watch->box(120, 20, 169, 69, 9);
  watch->box(70, 70, 119, 119, 16);
  EXPECT_EQ(watch->figures().rows.size(), 1u);  // row 1 may grow on
  watch->size_asked();  // while the program waits at its prompt, its run is whole
  const auto& rows = watch->figures().rows;
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].cells, 2);
  EXPECT_EQ(rows[1].cells, 1);
  EXPECT_EQ(rows[2].cells, 0);  // the row that grew empty
  watch->size_entered(0);
  watch->finish();
  EXPECT_EQ(watch->figures().rows.size(), 3u);
}

TEST(StatsSummary, GrowthSaysEachRunsRowsMeanFractionAndWidths) {
  const WatchedRun run =
      run_watched("growth", {"--seed", "1", "--keys", "{shift}50{enter}3{enter}0{enter}"}, false);
  double fractions = 0;
  for (int row = 0; row <= 8; ++row) fractions += run.figures.rows[row].fraction();
  char mean[16];
  std::snprintf(mean, sizeof mean, "%.3f", fractions / 9);
  std::ostringstream out;
  write_stats_summary(out, "growth", run.figures);
  const std::string summary = out.str();
  // Rows 0..8 of size 50, as worked out above from the trace: the base row 12 cells wide.
  EXPECT_TRUE(summary.starts_with("growth: 2 growth runs\nsize 50.00: rows 0 to 8, mean fraction " +
                                  std::string(mean) + ", base row width 12, last row width "))
      << summary;
  EXPECT_NE(summary.find(" cells\nsize 3.00: rows 0 to "), std::string::npos) << summary;
}

// The CSV of a run, split into its tables (at empty lines) and their rows into fields.
std::vector<std::vector<std::vector<std::string>>> tables_of(const std::string& csv) {
  std::vector<std::vector<std::vector<std::string>>> tables(1);
  std::istringstream in(csv);
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) {
      tables.emplace_back();
      continue;
    }
    std::vector<std::string> fields(1);
    for (const char c : line) {
      if (c == ',') {
        fields.emplace_back();
      } else {
        fields.back() += c;
      }
    }
    tables.back().push_back(fields);
  }
  return tables;
}

TEST(StatsCsv, AClusterRunReadsBackAsItsStepsItsFitAndItsScales) {
  const WatchedRun run = run_watched("daskir", {"--seed", "1", "--keys", "x"}, false);
  std::ostringstream csv;
  write_stats_csv(csv, run.figures);
  const auto tables = tables_of(csv.str());
  ASSERT_EQ(tables.size(), 3u);
  const auto& steps = tables[0];
  EXPECT_EQ(steps[0],
            (std::vector<std::string>{"mass", "x", "y", "largest_distance", "radius_of_gyration"}));
  ASSERT_EQ(steps.size(), 502u);  // the header, the seed and 500 particles
  EXPECT_EQ(steps[1], (std::vector<std::string>{"1", "0", "0", "0.0000", "0.0000"}));
  EXPECT_EQ(steps[4], (std::vector<std::string>{"4", "-1", "1", "1.4142", "1.0000"}));
  for (std::size_t i = 1; i < steps.size(); ++i) {
    ASSERT_EQ(steps[i].size(), 5u);
    EXPECT_EQ(std::stol(steps[i][0]), static_cast<long>(i));
  }
  const auto& fit = tables[1];
  EXPECT_EQ(fit[0], (std::vector<std::string>{"method", "dimension", "uncertainty", "from", "to",
                                              "points", "intercept"}));
  ASSERT_EQ(fit.size(), 3u);
  const DimensionFit mass_radius = mass_radius_dimension(run.figures.cells);
  EXPECT_EQ(fit[1][0], "mass_radius");
  EXPECT_NEAR(std::stod(fit[1][1]), mass_radius.dimension, 1e-4);
  EXPECT_EQ(std::stoi(fit[1][5]), mass_radius.points);
  EXPECT_EQ(fit[2][0], "box_counting");
  const auto& scales = tables[2];
  EXPECT_EQ(scales[0], (std::vector<std::string>{"method", "scale", "count", "fitted"}));
  long fitted = 0;
  for (std::size_t i = 1; i < scales.size(); ++i) fitted += scales[i][3] == "1";
  EXPECT_EQ(fitted, std::stol(fit[1][5]) + std::stol(fit[2][5]));
}

TEST(StatsCsv, AGrowthRunReadsBackAsItsRows) {
  const WatchedRun run =
      run_watched("growth", {"--seed", "1", "--keys", "{shift}50{enter}0{enter}"});
  std::ostringstream csv;
  write_stats_csv(csv, run.figures);
  const auto tables = tables_of(csv.str());
  ASSERT_EQ(tables.size(), 1u);
  ASSERT_EQ(tables[0].size(), 10u);  // the header and rows 0 to 8
  EXPECT_EQ(tables[0][0], (std::vector<std::string>{"run", "size", "row", "cells", "columns",
                                                    "fraction", "width"}));
  EXPECT_EQ(tables[0][1],
            (std::vector<std::string>{"1", "50.0000", "0", "7", "13", "0.5385", "12"}));
  EXPECT_EQ(tables[0][2],
            (std::vector<std::string>{"1", "50.0000", "1", "5", "11", "0.4545", "11"}));
}
}  // namespace
