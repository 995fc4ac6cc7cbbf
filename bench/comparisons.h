#pragma once
#include <benchmark/benchmark.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

// Sets each figure beside its reference, both measured in the same run of the benchmarks, as a
// ratio. A reference is the sum of the times of one or more benchmarks, or a fixed budget.
// Times are CPU time per iteration, the programs running on one core. The repetitions of all
// benchmarks run interleaved in a random order (main.cpp asks for it), so that a busy spell of
// the machine falls on figures and references alike, and each benchmark's time is the median of
// its repetitions (the one shown). The ratio of the medians comes with its spread, from the
// quartiles of the figure's repetitions against those of the references': a target is missed only
// when even the low end of that spread misses it, and a ratio above its target within the spread
// is said to hold within the noise.
class Comparisons : public benchmark::ConsoleReporter {
 public:
  Comparisons();

  // `target` is the largest ratio aimed at; 0 for none.
  void compare(std::string figure, std::vector<std::string> reference, double target = 0);
  void within_budget(std::string figure, double seconds);

  // The filter that runs the figures that Google Benchmark's `filter` selects (a regular
  // expression, with "-" before it to leave out what it matches) with their references, so that
  // each is set beside its reference; `filter` itself when it selects no figure.
  std::string with_references(const std::string& filter) const;

  bool ReportContext(const Context& context) override;
  void ReportRuns(const std::vector<Run>& runs) override;

  // One line per comparison whose benchmarks all ran: the ratio, its target and whether it
  // holds ("holds" or "MISSED" at the end of the line).
  void print(std::ostream& out) const;

 private:
  struct Comparison {
    std::string figure;
    std::vector<std::string> reference;
    double budget;  // seconds, when the reference is not measured
    double target;
  };
  std::vector<Comparison> comparisons_;
  std::map<std::string, std::vector<double>> seconds_;  // of each repetition of each benchmark
};
