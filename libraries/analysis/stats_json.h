#pragma once
#include <string>

#include "libraries/analysis/growth_watch.h"

// The figures of a run so far as JSON text, for the page. Lengths are in cells, from the seed;
// a figure that is not a number (a fit of too few scales) is null.
// A cluster: {"rows":false,"mass","cells","largest","gyration"} (all 0 before the seed), and
// with `with_fits` "fits": both dimensions, [{"method":"mass_radius"|"box_counting",
// "dimension","uncertainty","from","to","points","intercept","samples":[[scale,count,fitted]]}]
// (as the CSV's final fit and scales, the intercept in natural logarithms).
// growth: {"rows":true,"last":{"run","size","row","cells","columns","fraction","width"}} (the
// last grown row, or null), and with `with_fits` "runs": [{"run","size","last_row",
// "mean_fraction","base_width","last_width"}].
std::string stats_json(const GrowthFigures& figures, bool with_fits);
