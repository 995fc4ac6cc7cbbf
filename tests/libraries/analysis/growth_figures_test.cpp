// The figures read from runs of every program with fixed seeds, against values worked out by hand
// from the lines of their traces quoted here, and the CSV of a run read back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>

#include "hosts/headless/headless_run.h"
#include "libraries/analysis/growth_watch.h"
#include "libraries/analysis/stats_report.h"
#include "libraries/catalog/catalog.h"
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

// The CSV of a run read back: its one table's rows, each field by its column's name. Every row
// has a field for every column.
std::vector<std::map<std::string, std::string>> rows_of(const std::string& csv) {
  std::istringstream in(csv);
  const auto fields_of = [](const std::string& line) {
    std::vector<std::string> fields(1);
    for (const char c : line) {
      if (c == ',') {
        fields.emplace_back();
      } else {
        fields.back() += c;
      }
    }
    return fields;
  };
  std::string line;
  std::getline(in, line);
  const std::vector<std::string> header = fields_of(line);
  std::vector<std::map<std::string, std::string>> rows;
  while (std::getline(in, line)) {
    const std::vector<std::string> fields = fields_of(line);
    EXPECT_EQ(fields.size(), header.size()) << line;
    auto& row = rows.emplace_back();
    for (std::size_t i = 0; i < std::min(fields.size(), header.size()); ++i) {
      row[header[i]] = fields[i];
    }
  }
  return rows;
}

// The field read back as a number, against the figure it was written from (to its 4 decimals).
void expect_figure(const std::map<std::string, std::string>& row, const std::string& column,
                   double figure) {
  const auto field = row.find(column);
  ASSERT_NE(field, row.end()) << "no column " << column;
  ASSERT_FALSE(field->second.empty()) << column << " is empty";
  EXPECT_NEAR(std::stod(field->second), figure, 5e-5) << column;
}

// The columns that a kind of row leaves empty.
void expect_empty(const std::map<std::string, std::string>& row,
                  const std::vector<std::string>& columns) {
  for (const std::string& column : columns) {
    EXPECT_EQ(row.at(column), "") << column << " of a " << row.at("kind");
  }
}

const std::vector<std::string> step_columns = {"mass", "x", "y", "largest_distance",
                                               "radius_of_gyration"};
const std::vector<std::string> fit_columns = {"dimension", "uncertainty", "from",
                                              "to",        "points",      "intercept"};
const std::vector<std::string> scale_columns = {"scale", "count", "fitted"};

TEST(StatsCsv, AClusterRunReadsBackFieldByFieldAsItsStepsFitsAndScales) {
  for (const char* exe : {"daskir", "murvane-2"}) {
    const WatchedRun run = run_watched(exe, {"--seed", "1", "--keys", "x"}, false);
    std::ostringstream csv;
    write_stats_csv(csv, run.figures);
    const std::string text = csv.str();
    EXPECT_TRUE(
        text.starts_with("kind,mass,x,y,largest_distance,radius_of_gyration,method,"
                         "dimension,uncertainty,from,to,points,intercept,scale,count,"
                         "fitted\n"))
        << text.substr(0, 200);
    const auto rows = rows_of(text);
    const DimensionFit fits[] = {mass_radius_dimension(run.figures.cells),
                                 box_counting_dimension(run.figures.cells)};
    const char* methods[] = {"mass_radius", "box_counting"};
    std::size_t scales = 0;
    for (const DimensionFit& fit : fits) scales += fit.samples.size();
    const std::size_t steps = run.figures.steps.size();
    ASSERT_EQ(rows.size(), steps + 2 + scales) << exe;

    for (std::size_t i = 0; i < steps; ++i) {
      const ClusterStep& step = run.figures.steps[i];
      const auto& row = rows[i];
      ASSERT_EQ(row.at("kind"), "step") << i;
      expect_figure(row, "mass", static_cast<double>(step.mass));
      expect_figure(row, "x", step.cell.x);
      expect_figure(row, "y", step.cell.y);
      expect_figure(row, "largest_distance", step.radius.largest);
      expect_figure(row, "radius_of_gyration", step.radius.gyration);
      expect_empty(row, {"method"});
      expect_empty(row, fit_columns);
      expect_empty(row, scale_columns);
    }
    std::size_t at = steps;
    for (int m = 0; m < 2; ++m, ++at) {
      const auto& row = rows[at];
      ASSERT_EQ(row.at("kind"), "fit");
      EXPECT_EQ(row.at("method"), methods[m]);
      expect_figure(row, "dimension", fits[m].dimension);
      expect_figure(row, "uncertainty", fits[m].uncertainty);
      expect_figure(row, "from", fits[m].from);
      expect_figure(row, "to", fits[m].to);
      expect_figure(row, "points", fits[m].points);
      expect_figure(row, "intercept", fits[m].intercept);
      expect_empty(row, step_columns);
      expect_empty(row, scale_columns);
    }
    for (int m = 0; m < 2; ++m) {
      for (const ScaleCount& sample : fits[m].samples) {
        const auto& row = rows[at++];
        ASSERT_EQ(row.at("kind"), "scale");
        EXPECT_EQ(row.at("method"), methods[m]);
        expect_figure(row, "scale", sample.scale);
        expect_figure(row, "count", sample.count);
        EXPECT_EQ(row.at("fitted"), sample.fitted ? "1" : "0");
        expect_empty(row, step_columns);
        expect_empty(row, fit_columns);
      }
    }
  }
}

TEST(StatsCsv, AGrowthRunReadsBackFieldByFieldAsItsRows) {
  const WatchedRun run =
      run_watched("growth", {"--seed", "1", "--keys", "{shift}50{enter}7{enter}0{enter}"}, false);
  std::ostringstream csv;
  write_stats_csv(csv, run.figures);
  const std::string text = csv.str();
  EXPECT_TRUE(text.starts_with("run,size,row,cells,columns,fraction,width\n"));
  const auto rows = rows_of(text);
  ASSERT_EQ(rows.size(), run.figures.rows.size());
  ASSERT_GT(rows.size(), 10u);  // rows of both sizes
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const RowStep& r = run.figures.rows[i];
    expect_figure(rows[i], "run", r.run);
    expect_figure(rows[i], "size", r.size);
    expect_figure(rows[i], "row", r.row);
    expect_figure(rows[i], "cells", r.cells);
    expect_figure(rows[i], "columns", r.columns);
    expect_figure(rows[i], "fraction", r.fraction());
    expect_figure(rows[i], "width", r.width);
  }
  // As worked out from the trace: the base row of size 50.
  EXPECT_EQ(rows[0].at("cells") + "/" + rows[0].at("columns") + " " + rows[0].at("width"),
            "7/13 12");
}

TEST(StatsSummary, NamesTheExecutableAndSaysWhenTheClusterIsTooSmallToBeSure) {
  const WatchedRun run = run_watched("murvane-2", {"--seed", "1", "--keys", "x"}, false);
  std::ostringstream out;
  write_stats_summary(out, "murvane-2", run.figures);
  std::istringstream lines(out.str());
  std::vector<std::string> said;
  for (std::string line; std::getline(lines, line);) said.push_back(line);
  ASSERT_EQ(said.size(), 5u) << out.str();
  EXPECT_TRUE(said[0].starts_with("murvane-2: 502 particles")) << said[0];
  EXPECT_EQ(said[1], "dimension by mass-radius: 1.48 ± 0.02 (radii 2.4 to 16.0 cells, 12 points)");
  EXPECT_EQ(said[2],
            "  too small a cluster to be sure: the radii start within 8 cells of the "
            "seed, where the lattice shows (good to a tenth at best)");
  EXPECT_TRUE(said[3].starts_with("dimension by box counting: ")) << said[3];
  EXPECT_TRUE(
      said[4].starts_with("  too small a cluster to be sure: the boxes span less than "
                          "tenfold (good to a tenth at best), and the smallest see "))
      << said[4];
}

TEST(StatsSummary, ALargeClusterNeedsNoCaveat) {
  GrowthFigures disc;
  for (int x = -200; x <= 200; ++x) {
    for (int y = -200; y <= 200; ++y) {
      if (x * x + y * y <= 200 * 200) disc.cells.push_back({x, y});
    }
  }
  disc.steps.push_back({static_cast<long>(disc.cells.size()), {0, 0}, {200, 141}});
  ASSERT_GE(mass_radius_dimension(disc.cells).from, 8);
  const DimensionFit boxes = box_counting_dimension(disc.cells);
  ASSERT_GE(boxes.to, 10 * boxes.from);  // 1 to 16 cells
  std::ostringstream out;
  write_stats_summary(out, "disc", disc);
  EXPECT_EQ(out.str().find("too small"), std::string::npos) << out.str();
}
}  // namespace
