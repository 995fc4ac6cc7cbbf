#pragma once
#include <ostream>
#include <string_view>

#include "hosts/analysis/growth_watch.h"

// The figures of a run as CSV: first a table of its steps (for a cluster a row per particle
// that joined, the seed first: mass,x,y,largest_distance,radius_of_gyration; for growth a row per
// grown row: run,size,row,cells,columns,fraction,width), then for a cluster, each after an empty
// line, the final fit (method,dimension,uncertainty,from,to,points,intercept: of the fitted line,
// in natural logarithms) and every measured scale of
// both methods (method,scale,count,fitted). Lengths are in cells, from the seed.
void write_stats_csv(std::ostream& out, const GrowthFigures& figures);

// A few lines for a reader: the cluster's mass and radius and both dimensions with their ranges,
// or the rows of each growth run.
void write_stats_summary(std::ostream& out, std::string_view program, const GrowthFigures& figures);
