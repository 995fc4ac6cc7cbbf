/*
 * Measures a cluster of cells in two ways, by the cells within growing radii and by the boxes
 * occupied on coarser and coarser grids. Both methods sample their scales in increasing order,
 * mark those fit for use and hand them to one shared log-log fit. That fit is a least squares
 * line, whose slope gives the dimension and whose scatter gives the uncertainty.
 */
#include "dimension.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

LineFit fit_line(const std::vector<double>& xs, const std::vector<double>& ys) {
  const double n = static_cast<double>(xs.size());
  double mean_x = 0, mean_y = 0;
  for (std::size_t i = 0; i < xs.size(); ++i) mean_x += xs[i], mean_y += ys[i];
  mean_x /= n, mean_y /= n;
  double sxx = 0, sxy = 0;
  for (std::size_t i = 0; i < xs.size(); ++i) {
    sxx += (xs[i] - mean_x) * (xs[i] - mean_x);
    sxy += (xs[i] - mean_x) * (ys[i] - mean_y);
  }
  LineFit fit;
  fit.slope = sxy / sxx;
  fit.intercept = mean_y - fit.slope * mean_x;
  double squares = 0;
  for (std::size_t i = 0; i < xs.size(); ++i) {
    const double off = ys[i] - (fit.intercept + fit.slope * xs[i]);
    squares += off * off;
  }
  // Two degrees of freedom go to the slope and the intercept, hence n - 2. The points (0, 0), (1,
  // 1), (2, 3) give slope 1.5, squares 1/6 and an error of about 0.29.
  fit.slope_error = std::sqrt(squares / (n - 2) / sxx);
  return fit;
}

namespace {
// Fits log count against log scale over the samples marked fitted; `sign` is -1 where the count
// falls as the scale grows (box counting).
DimensionFit fitted(std::vector<ScaleCount> samples, double sign) {
  std::vector<double> xs, ys;
  constexpr double none = std::numeric_limits<double>::quiet_NaN();
  DimensionFit fit{none, none, none, 0, 0, 0, {}};
  for (const ScaleCount& s : samples) {
    if (!s.fitted) continue;
    // First and last fitted scale, which relies on the samples' increasing order. Both are set
    // even when too few points remain for a fit.
    if (xs.empty()) fit.from = s.scale;
    fit.to = s.scale;
    xs.push_back(std::log(s.scale));
    ys.push_back(std::log(s.count));
  }
  if (xs.size() >= 3) {
    const LineFit line = fit_line(xs, ys);
    fit.dimension = sign * line.slope;
    fit.uncertainty = line.slope_error;
    fit.intercept = line.intercept;
    fit.points = static_cast<int>(xs.size());
  }
  fit.samples = std::move(samples);
  return fit;
}

double distance(const Cell& c) {
  return std::hypot(c.x, c.y);
}

int floor_div(int a, int b) {
  // Plain division rounds towards zero and would put cells -1 and 0 in one box of size 2. This
  // gives -1 for -1 / 2 and -2 for both -3 / 2 and -4 / 2.
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}
}  // namespace

ClusterRadius radius_of(const std::vector<Cell>& cells) {
  ClusterRadius r;
  if (cells.empty()) return r;
  double squares = 0;
  for (const Cell& c : cells) {
    r.largest = std::max(r.largest, distance(c));
    squares += static_cast<double>(c.x) * c.x + static_cast<double>(c.y) * c.y;
  }
  r.gyration = std::sqrt(squares / static_cast<double>(cells.size()));
  return r;
}

DimensionFit mass_radius_dimension(const std::vector<Cell>& cells) {
  std::vector<double> distances;
  for (const Cell& c : cells) distances.push_back(distance(c));
  std::sort(distances.begin(), distances.end());
  const ClusterRadius radius = radius_of(cells);
  // With a gyration radius of 40 the fit starts at 5, so the sampled radii from about 5.66 to
  // 38.05 are used, twelve in all.
  const double smallest_fitted = std::max(2.0, radius.gyration / 8);
  std::vector<ScaleCount> samples;
  for (int k = 0;; ++k) {
    const double r = std::exp2(k / 4.0);
    if (r > std::max(radius.largest, 1.0)) break;
    // Distances are sorted, so the position past the last one not above r is the number of cells
    // within r.
    const auto within = std::upper_bound(distances.begin(), distances.end(), r);
    samples.push_back({r, static_cast<double>(within - distances.begin()),
                       r >= smallest_fitted && r <= radius.gyration});
  }
  return fitted(std::move(samples), 1);
}

DimensionFit box_counting_dimension(const std::vector<Cell>& cells) {
  const double enough = std::sqrt(static_cast<double>(cells.size()));
  int extent = 0;  // the farthest cell from the seed along either axis
  for (const Cell& c : cells) extent = std::max({extent, std::abs(c.x), std::abs(c.y)});
  std::vector<ScaleCount> samples;
  std::vector<std::uint64_t> boxes;
  bool in_range = true;
  for (int size = 1;; size *= 2) {
    boxes.clear();
    for (const Cell& c : cells) {
      // The unsigned cast keeps a negative index to 32 bits; sign extension of the lower half
      // would overwrite the upper half of the key.
      const auto bx = static_cast<std::uint32_t>(floor_div(c.x, size));
      const auto by = static_cast<std::uint32_t>(floor_div(c.y, size));
      boxes.push_back(std::uint64_t{bx} << 32 | by);
    }
    std::sort(boxes.begin(), boxes.end());
    const auto count = static_cast<double>(std::unique(boxes.begin(), boxes.end()) - boxes.begin());
    // Once a grid has too few boxes, all coarser ones stay out of the fit. A cluster of 100 cells
    // needs 10 boxes.
    in_range = in_range && count >= enough;
    samples.push_back({static_cast<double>(size), count, in_range});
    // Tested after sampling, so the last size exceeds the extent and leaves at most four boxes,
    // those meeting at the seed's corner: an extent of 5 ends at size 8.
    if (size > extent) break;
  }
  return fitted(std::move(samples), -1);
}
