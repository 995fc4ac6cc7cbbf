#pragma once
#include "comparisons.h"
#include "pixel_floor.h"
#include "scenarios.h"

// Each registers its benchmarks and the comparisons of their figures.
void register_fill_benchmarks(Comparisons& comparisons);
void register_run_benchmarks(Comparisons& comparisons);
void register_trace_benchmarks(Comparisons& comparisons);
void register_stats_benchmarks(Comparisons& comparisons);

// The boxes that a scenario's run draws, counted once; null when the run does not end.
const BoxCensus* census_of(const Scenario& s);
