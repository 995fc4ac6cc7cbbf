#pragma once
#include <ostream>
#include <string_view>

#include "libraries/analysis/growth_watch.h"

// The figures of a run as one CSV table. For a cluster a long table whose first column, kind,
// says what a row is: a step (a particle that joined, the seed first: mass,x,y,largest_distance,
// radius_of_gyration), a fit of either method (method,dimension,uncertainty,from,to,points,
// intercept: of the fitted line, in natural logarithms) or a scale that a method measured
// (method,scale,count,fitted); the columns of the other kinds are empty. For growth a row per
// grown row: run,size,row,cells,columns,fraction,width. Lengths are in cells, from the seed.
void write_stats_csv(std::ostream& out, const GrowthFigures& figures);

// A few lines for a reader, named by the executable: the cluster's mass and radius and both
// dimensions with their ranges (and a caveat where the range is too short to be sure), or the
// rows of each growth run.
void write_stats_summary(std::ostream& out, std::string_view executable,
                         const GrowthFigures& figures);
