#pragma once
#include <benchmark/benchmark.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

// Sets each figure beside its reference, both measured in the same run of the benchmarks, as a
// ratio. A reference is the sum of the times of one or more benchmarks, or a fixed budget.
// Times are CPU time per iteration, the programs running on one core, and the best of a
// benchmark's repetitions: on a shared machine the others mostly measure the neighbours. Only
// that best repetition is shown.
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
  std::map<std::string, double> seconds_;  // of each benchmark that ran
};
