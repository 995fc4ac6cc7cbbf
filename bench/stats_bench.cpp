// The cost of reading a growth's figures from a run: the slowest telvask run watched and its
// figures written, as `headless --stats` has it, against the same run unwatched.
#include <fstream>

#include "benches.h"
#include "hosts/headless/headless_run.h"
#include "libraries/analysis/growth_watch.h"
#include "libraries/analysis/stats_report.h"
#include "scenarios.h"

namespace {
void watched_run(benchmark::State& state, const Scenario& s) {
  std::ofstream sink("/dev/null");
  for (auto _ : state) {
    const auto watch = watch_for(s.executable.program_name);
    run_headless(s.executable, s.options, nullptr, nullptr, watch.get());
    write_stats_csv(sink, watch->figures());
  }
}
}  // namespace

void register_stats_benchmarks(Comparisons& comparisons) {
  const Scenario& telvask = scenario(slowest_run);
  const std::string run = "run with figures/" + telvask.label;
  benchmark::RegisterBenchmark(run.c_str(),
                               [&telvask](benchmark::State& st) { watched_run(st, telvask); })
      ->Unit(benchmark::kMillisecond)
      ->Repetitions(close_call_repetitions);
  comparisons.compare(run, {"run/" + telvask.label}, 1.1);
}
