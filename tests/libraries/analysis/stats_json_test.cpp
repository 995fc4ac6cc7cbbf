// The figures as the page reads them: JSON text whose numbers keep every digit, with null for a
// fit of too few scales.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "libraries/analysis/stats_json.h"

namespace {
// Seventeen significant digits are enough to read any double back unchanged, and %g drops trailing
// zeros, so a whole number such as 2 prints as "2".
std::string digits(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// A cluster of the seed and the cells right of it, up to `last`.
GrowthFigures row_of_cells(int last) {
  GrowthFigures f;
  double squares = 0;
  for (int x = 0; x <= last; ++x) {
    // A running sum of squared distances from the seed, so each step holds the radius of gyration
    // of the cluster as it stood then. For `last` 1 the final one is sqrt((0 + 1) / 2).
    squares += x * x;
    f.cells.push_back({x, 0});
    f.steps.push_back({x + 1L, {x, 0}, {double(x), std::sqrt(squares / (x + 1))}});
  }
  return f;
}

TEST(StatsJson, AClusterSoFarIsItsMassCellsAndRadiiToTheLastDigit) {
  // Figures without any step must give zeros, not a read of a last step.
  EXPECT_EQ(stats_json(GrowthFigures{}, false),
            R"({"rows":false,"mass":0,"cells":0,"largest":0,"gyration":0})");
  EXPECT_EQ(stats_json(row_of_cells(1), false),
            R"({"rows":false,"mass":2,"cells":2,"largest":1,"gyration":0.70710678118654757})");
}

TEST(StatsJson, ItsFitsAreBothEstimatorsWithTheirScalesAndNullForTooFew) {
  const std::string few = stats_json(row_of_cells(1), true);
  EXPECT_NE(few.find(R"({"method":"mass_radius","dimension":null,"uncertainty":null,)"),
            std::string::npos)
      << few;
  // The one sample is kept though unfitted: scale 1, count 2.
  EXPECT_NE(few.find(R"("points":0,"intercept":null,"samples":[[1,2,false]]})"), std::string::npos)
      << few;

  const GrowthFigures line = row_of_cells(40);
  const std::string text = stats_json(line, true);
  for (const auto& [method, fit] :
       {std::pair{"mass_radius", mass_radius_dimension(line.cells)},
        std::pair{"box_counting", box_counting_dimension(line.cells)}}) {
    ASSERT_GE(fit.points, 3) << method;
    // Matches one unbroken piece of text, so the order of the keys is checked too. It stops inside
    // the first sample, whose scale is 1 for both methods.
    const std::string expected =
        std::string(R"({"method":")") + method + R"(","dimension":)" + digits(fit.dimension) +
        R"(,"uncertainty":)" + digits(fit.uncertainty) + R"(,"from":)" + digits(fit.from) +
        R"(,"to":)" + digits(fit.to) + R"(,"points":)" + std::to_string(fit.points) +
        R"(,"intercept":)" + digits(fit.intercept) + R"(,"samples":[[1,)";
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\nin " << text;
  }
  // Every measured scale of both, as [scale,count,fitted].
  std::size_t samples = 0;
  for (std::size_t at = text.find("],["); at != std::string::npos; at = text.find("],[", at + 1)) {
    ++samples;
  }
  // A list of n samples holds n - 1 separators "],[", and the text between the two lists holds
  // none. Adding 2 makes up for the one each list lacks.
  EXPECT_EQ(samples + 2, mass_radius_dimension(line.cells).samples.size() +
                             box_counting_dimension(line.cells).samples.size());
}

TEST(StatsJson, GrowthIsItsLastRowAndItsRuns) {
  GrowthFigures f;
  f.rows_grown = true;
  EXPECT_EQ(stats_json(f, true), R"({"rows":true,"last":null,"runs":[]})");
  // The fields are run, size, row, cells, columns and width. Two rows share run 1, and run 2 has
  // only its base row.
  f.rows = {{1, 50, 0, 7, 13, 12}, {1, 50, 1, 5, 11, 11}, {2, 7.5, 0, 3, 81, 40}};
  EXPECT_EQ(stats_json(f, false),
            R"({"rows":true,"last":{"run":2,"size":7.5,"row":0,"cells":3,"columns":81,)"
            R"("fraction":0.037037037037037035,"width":40}})");
  const std::string runs = stats_json(f, true);
  const std::string first = R"({"run":1,"size":50,"last_row":1,"mean_fraction":)" +
                            digits((7 / 13.0 + 5 / 11.0) / 2) +
                            R"(,"base_width":12,"last_width":11})";
  EXPECT_NE(runs.find(R"("runs":[)" + first + R"(,{"run":2,"size":7.5,"last_row":0,)"),
            std::string::npos)
      << runs;
}
}  // namespace
