#pragma once
#include "comparisons.h"
#include "pixel_floor.h"
#include "scenarios.h"

// The repetitions of each benchmark, interleaved (comparisons.h). The slowest run and the same run
// with its figures take more: their ratio lies near its target, and one repetition of either
// swings by a third on a busy machine.
constexpr int repetitions = 5;
constexpr int close_call_repetitions = 11;

// Each registers its benchmarks and the comparisons of their figures.
void register_fill_benchmarks(Comparisons& comparisons);
void register_run_benchmarks(Comparisons& comparisons);
void register_trace_benchmarks(Comparisons& comparisons);
void register_stats_benchmarks(Comparisons& comparisons);

// The boxes that a scenario's run draws, counted once; null when the run does not end.
const BoxCensus* census_of(const Scenario& s);
