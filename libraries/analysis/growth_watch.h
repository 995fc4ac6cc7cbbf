#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "libraries/analysis/dimension.h"

// A particle joining a cluster, and the cluster's figures just after.
struct ClusterStep {
  long mass;  // particles in the cluster, the seed included
  Cell cell;  // where the particle stuck, from the seed
  ClusterRadius radius;
};

// One grown row of a growth run.
struct RowStep {
  int run;      // the growth run, from 1
  float size;   // its cell size, in pixels
  int row;      // from 0, the base row
  int cells;    // cells taken
  int columns;  // cells the row can hold
  int width;    // from the leftmost taken cell to the rightmost, in cells (0 when none)
  double fraction() const { return columns > 0 ? static_cast<double>(cells) / columns : 0; }
};

// What a run drew, read back as a growth: its cluster's steps and cells, or its grown rows.
struct GrowthFigures {
  bool rows_grown = false;  // growth's rows rather than a cluster
  std::vector<ClusterStep> steps;
  std::vector<Cell> cells;  // the cluster's cells at the end, each once
  std::vector<RowStep> rows;
};

// One growth run's rows, summed up.
struct GrowthRun {
  int run;
  float size;
  int last_row;
  double mean_fraction;
  int base_width, last_width;  // of its first and its last row, in cells
};
// The runs of these rows, which come run by run.
std::vector<GrowthRun> runs_of(const std::vector<RowStep>& rows);

// Watches the console operations of one program's run and reads its growth from what it draws.
class GrowthWatch {
 public:
  virtual ~GrowthWatch() = default;
  virtual void box(float x1, float y1, float x2, float y2, int colour) = 0;
  virtual void key_polled() {}
  // The program asks for a cell size (the growth run before it is over), and gets one.
  virtual void size_asked() {}
  virtual void size_entered(float /*size*/) {}
  // The run is over: a growth still open is closed.
  virtual void finish() {}
  const GrowthFigures& figures() const { return figures_; }

 protected:
  GrowthFigures figures_;
};

// The watch of a program ("murvane", ...; both forms draw alike), or none for an unknown name.
std::unique_ptr<GrowthWatch> watch_for(std::string_view program);
