#pragma once
#include <vector>

// A lattice cell as an offset from the cluster's seed, in cells.
struct Cell {
  int x, y;
  bool operator==(const Cell&) const = default;
};

// A straight line fitted by least squares, with the standard error of its slope.
struct LineFit {
  double slope = 0, intercept = 0, slope_error = 0;
};
// Needs at least three points with different xs.
LineFit fit_line(const std::vector<double>& xs, const std::vector<double>& ys);

// One measured scale of a dimension's log-log plot: a radius and the cells within it, or a box
// size and the boxes the cluster touches. `fitted` marks the scales the fit used.
struct ScaleCount {
  double scale;
  double count;
  bool fitted;
};

// A fractal dimension: the slope of log count against log scale over the scales from `from` to
// `to`, and the standard error of that slope; the fitted line meets log scale 0 at log count
// `intercept`. `points` is 0 when the cluster is too small for a fit (fewer than three scales in
// range); dimension, uncertainty and intercept are then NaN.
struct DimensionFit {
  double dimension, uncertainty, intercept;
  double from, to;
  int points;
  std::vector<ScaleCount> samples;  // every measured scale, in increasing order
};

// Mass-radius: N(r), the cells within distance r of the seed, at four radii per octave, fitted
// over the three octaves below the radius of gyration about the seed R_g, from R_g / 8 but never
// below 2 cells: nearer the seed the lattice and the seed's own row and column, not the cluster,
// set N; beyond R_g N(r) bends as r reaches the cluster's rim. Distances are between cell
// centres; `cells` holds each cell once, the seed (0, 0) included.
DimensionFit mass_radius_dimension(const std::vector<Cell>& cells);

// Box counting: the boxes of a grid of side s (in cells, a corner at the seed) that hold a cell,
// for s = 1, 2, 4, 8, ..., fitted as log N against log(1/s) from s = 1 while the boxes number at
// least the square root of the cells: at coarser grids the boxes cut by the cluster's rim, not
// the cluster, set N.
DimensionFit box_counting_dimension(const std::vector<Cell>& cells);

// The cluster's size about its seed: the largest distance of a cell and the radius of gyration
// (the root mean square distance), in cells.
struct ClusterRadius {
  double largest = 0, gyration = 0;
};
ClusterRadius radius_of(const std::vector<Cell>& cells);
