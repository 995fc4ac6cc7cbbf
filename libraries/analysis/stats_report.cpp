#include "stats_report.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace {
// Fixed decimals, so that the figures line up and read the same everywhere; "nan" for none.
std::string fixed(double value, int decimals) {
  if (std::isnan(value)) return "nan";
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// Where a fit says little of the cluster, why, as a reader is told; nothing where it is sure
// enough. Mass-radius fits its three octaves below the radius of gyration: starting within a few
// cells of the seed, they see the lattice's cells as much as the cluster. Box counting fits from
// boxes of one cell: over less than a tenfold range of sizes its few points are good to a tenth
// at best, and its smallest boxes see single-cell branches, so it reads low.
constexpr double least_sure_radius = 8, least_sure_range = 10;
const char* mass_radius_caveat(const DimensionFit& fit) {
  if (fit.from >= least_sure_radius) return nullptr;
  return "too small a cluster to be sure: the radii start within 8 cells of the seed, where the "
         "lattice shows (good to a tenth at best)";
}
const char* box_counting_caveat(const DimensionFit& fit) {
  if (fit.to >= least_sure_range * fit.from) return nullptr;
  return "too small a cluster to be sure: the boxes span less than tenfold (good to a tenth at "
         "best), and the smallest see single-cell branches, so it reads low";
}

struct Method {
  const char* name;    // in the CSV
  const char* said;    // in the summary
  const char* scales;  // what the scales are
  DimensionFit fit;
  const char* (*caveat)(const DimensionFit&) = nullptr;  // in the summary
};

// The cluster's figures as one long table: a row per step, per fit and per measured scale, its
// kind first and the columns that are not its kind's left empty.
constexpr std::string_view cluster_columns[] = {
    "kind",      "mass",        "x",    "y",  "largest_distance", "radius_of_gyration", "method",
    "dimension", "uncertainty", "from", "to", "points",           "intercept",          "scale",
    "count",     "fitted"};

struct Field {
  std::string_view column;
  std::string value;
};

void write_row(std::ostream& out, std::string_view kind, std::initializer_list<Field> fields) {
  out << kind;
  for (const std::string_view column : std::span(cluster_columns).subspan(1)) {
    out << ',';
    for (const Field& f : fields) {
      if (f.column == column) out << f.value;
    }
  }
  out << '\n';
}

void write_cluster_csv(std::ostream& out, const GrowthFigures& f) {
  for (const std::string_view column : cluster_columns) {
    out << (column == cluster_columns[0] ? "" : ",") << column;
  }
  out << '\n';
  for (const ClusterStep& s : f.steps) {
    write_row(out, "step",
              {{"mass", std::to_string(s.mass)},
               {"x", std::to_string(s.cell.x)},
               {"y", std::to_string(s.cell.y)},
               {"largest_distance", fixed(s.radius.largest, 4)},
               {"radius_of_gyration", fixed(s.radius.gyration, 4)}});
  }
  const Method methods[] = {{"mass_radius", "", "", mass_radius_dimension(f.cells)},
                            {"box_counting", "", "", box_counting_dimension(f.cells)}};
  for (const Method& m : methods) {
    write_row(out, "fit",
              {{"method", m.name},
               {"dimension", fixed(m.fit.dimension, 4)},
               {"uncertainty", fixed(m.fit.uncertainty, 4)},
               {"from", fixed(m.fit.from, 4)},
               {"to", fixed(m.fit.to, 4)},
               {"points", std::to_string(m.fit.points)},
               {"intercept", fixed(m.fit.intercept, 4)}});
  }
  for (const Method& m : methods) {
    for (const ScaleCount& s : m.fit.samples) {
      write_row(out, "scale",
                {{"method", m.name},
                 {"scale", fixed(s.scale, 4)},
                 {"count", fixed(s.count, 0)},
                 {"fitted", s.fitted ? "1" : "0"}});
    }
  }
}

void write_rows_csv(std::ostream& out, const GrowthFigures& f) {
  out << "run,size,row,cells,columns,fraction,width\n";
  for (const RowStep& r : f.rows) {
    out << r.run << ',' << fixed(r.size, 4) << ',' << r.row << ',' << r.cells << ',' << r.columns
        << ',' << fixed(r.fraction(), 4) << ',' << r.width << '\n';
  }
}

void write_cluster_summary(std::ostream& out, std::string_view executable, const GrowthFigures& f) {
  const ClusterRadius radius = f.steps.empty() ? ClusterRadius{} : f.steps.back().radius;
  out << executable << ": " << (f.steps.empty() ? 0 : f.steps.back().mass)
      << " particles (the seed included) in " << f.cells.size() << " cells; largest distance "
      << fixed(radius.largest, 2) << " cells, radius of gyration " << fixed(radius.gyration, 2)
      << " cells from the seed\n";
  const Method methods[] = {
      {"", "mass-radius", "radii", mass_radius_dimension(f.cells), mass_radius_caveat},
      {"", "box counting", "boxes", box_counting_dimension(f.cells), box_counting_caveat}};
  for (const Method& m : methods) {
    out << "dimension by " << m.said << ": ";
    if (m.fit.points == 0) {
      out << "none (too few scales)\n";
      continue;
    }
    out << fixed(m.fit.dimension, 2) << " ± " << fixed(m.fit.uncertainty, 2) << " (" << m.scales
        << ' ' << fixed(m.fit.from, 1) << " to " << fixed(m.fit.to, 1) << " cells, " << m.fit.points
        << " points)\n";
    if (const char* why = m.caveat(m.fit)) out << "  " << why << '\n';
  }
}

void write_rows_summary(std::ostream& out, std::string_view program, const GrowthFigures& f) {
  out << program << ": " << (f.rows.empty() ? 0 : f.rows.back().run) << " growth runs\n";
  for (const GrowthRun& run : runs_of(f.rows)) {
    out << "size " << fixed(run.size, 2) << ": rows 0 to " << run.last_row << ", mean fraction "
        << fixed(run.mean_fraction, 3) << ", base row width " << run.base_width
        << ", last row width " << run.last_width << " cells\n";
  }
}
}  // namespace

void write_stats_csv(std::ostream& out, const GrowthFigures& figures) {
  if (figures.rows_grown) {
    write_rows_csv(out, figures);
  } else {
    write_cluster_csv(out, figures);
  }
}

void write_stats_summary(std::ostream& out, std::string_view executable,
                         const GrowthFigures& figures) {
  if (figures.rows_grown) {
    write_rows_summary(out, executable, figures);
  } else {
    write_cluster_summary(out, executable, figures);
  }
}
