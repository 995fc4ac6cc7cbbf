// The cost of every program, of fill_box and of the trace, each set beside its reference. A
// --benchmark_filter selects figures: their references run with them.
// With --runs it prints the headless runner's arguments of each measured run, one a line; with
// --drawn and the arguments of a headless run, the number of pixels that run draws.
#include <algorithm>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "benches.h"
#include "scenarios.h"

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--runs") {
    for (const Scenario& s : scenarios()) {
      for (const auto& a : s.args) std::cout << a << (&a == &s.args.back() ? '\n' : ' ');
    }
    return 0;
  }
  if (argc >= 3 && std::string_view(argv[1]) == "--drawn") {
    try {
      const auto s = scenario_of("drawn", {argv + 2, argv + argc});
      const BoxCensus* census = s ? census_of(*s) : nullptr;
      if (!census) throw std::invalid_argument("no run that ends");
      std::cout << census->pixels() << '\n';
      return 0;
    } catch (const std::invalid_argument& e) {
      std::cerr << "fractals_bench --drawn: " << e.what() << '\n';
      return 2;
    }
  }
  Comparisons comparisons;
  register_fill_benchmarks(comparisons);
  register_run_benchmarks(comparisons);
  register_trace_benchmarks(comparisons);
  register_stats_benchmarks(comparisons);
  // The repetitions of all benchmarks interleaved (comparisons.h), unless asked otherwise.
  std::vector<char*> args(argv, argv + argc);
  std::string interleaved = "--benchmark_enable_random_interleaving=true";
  if (std::none_of(args.begin(), args.end(), [](const char* a) {
        return std::string_view(a).starts_with("--benchmark_enable_random_interleaving");
      })) {
    args.insert(args.begin() + 1, interleaved.data());
  }
  argc = static_cast<int>(args.size());
  argv = args.data();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks(&comparisons,
                                    comparisons.with_references(benchmark::GetBenchmarkFilter()));
  comparisons.print(std::cout);
  benchmark::Shutdown();
  return 0;
}
