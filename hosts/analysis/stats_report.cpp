/*
 * Writes the figures of a run as CSV tables or as a short summary, with rows_grown choosing
 * between grown rows and a cluster. For a cluster, both reports fit the two dimensions afresh from
 * the cells and loop over them in the same order. The figures are only read, and their fractional
 * values are formatted by fixed().
 */
#include "stats_report.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {
// Fixed decimals, so that the figures line up and read the same everywhere; "nan" for none.
std::string fixed(double value, int decimals) {
  // The C library's own spelling of a NaN varies, for instance with a sign, so it is written out
  // here.
  if (std::isnan(value)) return "nan";
  char text[64];
  // Text beyond 63 characters would be cut, not overrun the buffer.
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// One fitting method with its result and its wording. Each writer fills in only the texts it
// prints and leaves the others empty.
struct Method {
  const char* name;    // in the CSV
  const char* said;    // in the summary
  const char* scales;  // what the scales are
  DimensionFit fit;
};

void write_cluster_csv(std::ostream& out, const GrowthFigures& f) {
  out << "mass,x,y,largest_distance,radius_of_gyration\n";
  for (const ClusterStep& s : f.steps) {
    out << s.mass << ',' << s.cell.x << ',' << s.cell.y << ',' << fixed(s.radius.largest, 4) << ','
        << fixed(s.radius.gyration, 4) << '\n';
  }
  const Method methods[] = {{"mass_radius", "", "", mass_radius_dimension(f.cells)},
                            {"box_counting", "", "", box_counting_dimension(f.cells)}};
  // The leading newline makes the empty line that parts this table from the one before.
  out << "\nmethod,dimension,uncertainty,from,to,points,intercept\n";
  for (const Method& m : methods) {
    out << m.name << ',' << fixed(m.fit.dimension, 4) << ',' << fixed(m.fit.uncertainty, 4) << ','
        << fixed(m.fit.from, 4) << ',' << fixed(m.fit.to, 4) << ',' << m.fit.points << ','
        << fixed(m.fit.intercept, 4) << '\n';
  }
  out << "\nmethod,scale,count,fitted\n";
  for (const Method& m : methods) {
    for (const ScaleCount& s : m.fit.samples) {
      out << m.name << ',' << fixed(s.scale, 4) << ',' << s.count << ',' << (s.fitted ? 1 : 0)
          << '\n';
    }
  }
}

void write_rows_csv(std::ostream& out, const GrowthFigures& f) {
  // Written even when there are no rows, so the table always has its header.
  out << "run,size,row,cells,columns,fraction,width\n";
  for (const RowStep& r : f.rows) {
    out << r.run << ',' << fixed(r.size, 4) << ',' << r.row << ',' << r.cells << ',' << r.columns
        << ',' << fixed(r.fraction(), 4) << ',' << r.width << '\n';
  }
}

void write_cluster_summary(std::ostream& out, std::string_view program, const GrowthFigures& f) {
  // The last step holds the final radius. back() may not be called on an empty list, so a run
  // without steps reports a default radius and mass 0.
  const ClusterRadius radius = f.steps.empty() ? ClusterRadius{} : f.steps.back().radius;
  out << program << ": " << (f.steps.empty() ? 0 : f.steps.back().mass)
      << " particles (the seed included) in " << f.cells.size() << " cells; largest distance "
      << fixed(radius.largest, 2) << " cells, radius of gyration " << fixed(radius.gyration, 2)
      << " cells from the seed\n";
  const Method methods[] = {{"", "mass-radius", "radii", mass_radius_dimension(f.cells)},
                            {"", "box counting", "boxes", box_counting_dimension(f.cells)}};
  for (const Method& m : methods) {
    out << "dimension by " << m.said << ": ";
    // Without points there is no line to describe, so the range and uncertainty are left out.
    if (m.fit.points == 0) {
      out << "none (too few scales)\n";
      continue;
    }
    out << fixed(m.fit.dimension, 2) << " ± " << fixed(m.fit.uncertainty, 2) << " (" << m.scales
        << ' ' << fixed(m.fit.from, 1) << " to " << fixed(m.fit.to, 1) << " cells, " << m.fit.points
        << " points)\n";
  }
}

void write_rows_summary(std::ostream& out, std::string_view program, const GrowthFigures& f) {
  // The last row's run number serves as the count, which holds as long as runs are numbered from 1
  // in order.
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

// Makes the same choice as write_stats_csv, so both reports on one run describe the same kind of
// growth.
void write_stats_summary(std::ostream& out, std::string_view program,
                         const GrowthFigures& figures) {
  if (figures.rows_grown) {
    write_rows_summary(out, program, figures);
  } else {
    write_cluster_summary(out, program, figures);
  }
}
