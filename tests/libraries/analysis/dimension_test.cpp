// The fractal dimension estimators against shapes of known dimension drawn here, cell by cell,
// grown from a seed at (0, 0) as the programs' clusters are.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "libraries/analysis/dimension.h"
#include "tests/case_name.h"

namespace {
// Walks a square window with both ends included, column by column, so the cells come out ordered
// by x and then y. The seed is therefore not first in a shape that reaches below zero.
std::vector<Cell> cells_where(int from, int to, const std::function<bool(int, int)>& taken) {
  std::vector<Cell> cells;
  for (int x = from; x <= to; ++x) {
    for (int y = from; y <= to; ++y) {
      if (taken(x, y)) cells.push_back({x, y});
    }
  }
  return cells;
}

std::vector<Cell> disc(int radius) {
  return cells_where(-radius, radius,
                     [=](int x, int y) { return x * x + y * y <= radius * radius; });
}
std::vector<Cell> line_through_seed(int half) {
  return cells_where(-half, half, [](int, int y) { return y == 0; });
}
std::vector<Cell> diagonal_through_seed(int half) {
  return cells_where(-half, half, [](int x, int y) { return x == y; });
}
// The Sierpinski triangle of `levels` levels with its corner at the seed: the cells whose
// coordinates share no bit, 3^levels of them in a square of side 2^levels.
std::vector<Cell> sierpinski(int levels) {
  // Each bit position allows three of the four pairs (0 0, 0 1, 1 0), hence the power of three: 2
  // levels give 9 cells in a 4 by 4 square.
  return cells_where(0, (1 << levels) - 1, [](int x, int y) { return (x & y) == 0; });
}

struct Shape {
  std::string name;
  std::vector<Cell> cells;
  double dimension;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Shape.
// Failures then print the shape's name, not its contents.
void PrintTo(const Shape& shape, std::ostream* out) {
  *out << shape.name;
}

class KnownDimension : public testing::TestWithParam<Shape> {};

TEST_P(KnownDimension, BothMethodsFindItWithinFiveHundredths) {
  const Shape& shape = GetParam();
  for (const DimensionFit& fit :
       {mass_radius_dimension(shape.cells), box_counting_dimension(shape.cells)}) {
    // With too few points the dimension is NaN, so the comparisons below would mean nothing.
    // ASSERT leaves the whole test body, so a failure for mass-radius also skips box counting.
    ASSERT_GE(fit.points, 3);
    EXPECT_NEAR(fit.dimension, shape.dimension, 0.05);
    EXPECT_GE(fit.uncertainty, 0);  // 0 where the counts lie on the line exactly
    EXPECT_LT(fit.uncertainty, 0.05);
    EXPECT_LT(fit.from, fit.to);
  }
}

// Doubling the side triples the cells, which gives log 3 / log 2, about 1.585.
const double sierpinski_dimension = std::log(3) / std::log(2);
INSTANTIATE_TEST_SUITE_P(
    Shapes, KnownDimension,
    testing::Values(Shape{"disc_of_radius_150", disc(150), 2},
                    Shape{"line_of_1001_cells", line_through_seed(500), 1},
                    Shape{"diagonal_of_1001_cells", diagonal_through_seed(500), 1},
                    Shape{"sierpinski_of_8_levels", sierpinski(8), sierpinski_dimension},
                    Shape{"sierpinski_of_9_levels", sierpinski(9), sierpinski_dimension}),
    NamedBy<&Shape::name>{});

TEST(MassRadius, FitsTheThreeOctavesBelowTheRadiusOfGyration) {
  const auto cells = disc(150);
  const DimensionFit fit = mass_radius_dimension(cells);
  const double gyration = radius_of(cells).gyration;
  // The mean squared distance over a full disc is half its squared radius, here about 106.07. The
  // tolerance covers the ragged edge of the lattice.
  EXPECT_NEAR(gyration, 150 / std::sqrt(2), 0.5);
  EXPECT_GE(fit.from, gyration / 8);
  // The limits rarely fall on a measured scale, so each end of the fit may lie up to a quarter
  // octave inside them: from about 13.3 to 15.8 below, and from 89.2 to 106.1 above.
  EXPECT_LT(fit.from, gyration / 8 * std::exp2(0.25));
  EXPECT_LE(fit.to, gyration);
  EXPECT_GT(fit.to, gyration / std::exp2(0.25));
  for (const ScaleCount& s : fit.samples) {
    EXPECT_EQ(s.fitted, s.scale >= fit.from && s.scale <= fit.to) << s.scale;
    // Counts again by brute force, a cell exactly at the radius included.
    const auto within = std::count_if(cells.begin(), cells.end(),
                                      [&](Cell c) { return std::hypot(c.x, c.y) <= s.scale; });
    EXPECT_EQ(s.count, within) << s.scale;
  }
}

// A disc of radius 12 has a radius of gyration near 8.5. An eighth of that is about 1.06, so the
// floor of 2 decides where the fit starts.
TEST(MassRadius, NeverFitsBelowTwoCells) {
  const DimensionFit fit = mass_radius_dimension(disc(12));
  EXPECT_EQ(fit.from, 2);
  for (const ScaleCount& s : fit.samples) {
    if (s.scale < 2) {
      EXPECT_FALSE(s.fitted) << s.scale;
    }
  }
}

TEST(BoxCounting, CountsTheBoxesOfAGridCorneredAtTheSeed) {
  // The cell left of the seed lies in a box of its own at every size.
  const DimensionFit fit = box_counting_dimension({{-1, 0}, {0, 0}, {3, 0}, {4, 0}, {5, 0}});
  std::vector<double> sizes, counts;
  for (const ScaleCount& s : fit.samples) sizes.push_back(s.scale), counts.push_back(s.count);
  // At size 8 the cells 0, 3, 4 and 5 share one box and -1 keeps its own, giving 2. Rounding -1 /
  // 8 towards zero would merge them into one.
  EXPECT_EQ(sizes, (std::vector<double>{1, 2, 4, 8}));
  EXPECT_EQ(counts,
            (std::vector<double>{5, 4, 3, 2}));  // 2: {-1} {0} {3} {4, 5}; 4: {-1} {0, 3} {4, 5}
}

TEST(BoxCounting, FitsWhileTheBoxesNumberAtLeastTheRootOfTheCells) {
  // A box of size 2^k leaves 3^(8 - k) occupied: 81 at size 16, which just meets the limit, and 27
  // at 32, which does not. That makes five fitted sizes: 1, 2, 4, 8 and 16.
  const auto cells = sierpinski(8);  // 6561 cells: at least 81 boxes, up to size 16
  const DimensionFit fit = box_counting_dimension(cells);
  EXPECT_EQ(fit.from, 1);
  EXPECT_EQ(fit.to, 16);
  EXPECT_EQ(fit.points, 5);
  for (const ScaleCount& s : fit.samples) {
    EXPECT_EQ(s.fitted, s.count >= 81) << s.scale;
  }
}

TEST(Fits, ASmallClusterHasNone) {
  for (const DimensionFit& fit : {mass_radius_dimension({{0, 0}, {1, 0}, {2, 0}}),
                                  box_counting_dimension({{0, 0}, {1, 0}, {2, 0}})}) {
    EXPECT_EQ(fit.points, 0);
    EXPECT_TRUE(std::isnan(fit.dimension));
    EXPECT_TRUE(std::isnan(fit.uncertainty));
    // The measured scales are still reported when no line is fitted through them.
    EXPECT_FALSE(fit.samples.empty());
  }
}

TEST(LineFits, TheSlopeAndItsStandardError) {
  const LineFit exact = fit_line({0, 1, 2, 3}, {1, 3, 5, 7});
  EXPECT_DOUBLE_EQ(exact.slope, 2);
  EXPECT_DOUBLE_EQ(exact.intercept, 1);
  EXPECT_NEAR(exact.slope_error, 0, 1e-12);
  // Residuals +1, -1, -1, +1 about y = x: squares 4, over 2 degrees of freedom, Sxx 5.
  const LineFit off = fit_line({0, 1, 2, 3}, {1, 0, 1, 4});
  // Both means are 1.5 and the sum of cross products is 5, so the slope is 5 / 5.
  EXPECT_DOUBLE_EQ(off.slope, 1);
  EXPECT_NEAR(off.slope_error, std::sqrt(4.0 / 2 / 5), 1e-12);
}

TEST(Radius, LargestDistanceAndRadiusOfGyrationAboutTheSeed) {
  const ClusterRadius r = radius_of({{0, 0}, {3, 4}, {0, -2}, {-1, 0}});
  EXPECT_DOUBLE_EQ(r.largest, 5);
  // The mean is taken over all four cells, the seed included, and about the seed: 30 / 4 = 7.5.
  // About the centroid (0.5, 0.5) it would be 7.
  EXPECT_DOUBLE_EQ(r.gyration, std::sqrt((0 + 25 + 4 + 1) / 4.0));
}
}  // namespace
