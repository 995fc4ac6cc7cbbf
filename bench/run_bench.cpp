// Whole headless runs against the physical floor of their drawing: the same boxes written with
// plain row fills. Beside the floor, the program's own computation: the same run with the
// drawing left out (murvane's contact tests, telvask's absorption passes, the random draws).
#include <map>

#include "benches.h"
#include "hosts/headless/headless_run.h"
#include "hosts/headless/trace.h"
#include "pixel_floor.h"
#include "platform/memory/headless_platform.h"
#include "scenarios.h"

namespace {
class WithoutDrawing : public ConsoleServices {
 public:
  using ConsoleServices::ConsoleServices;
  void fill_box(float, float, float, float, Int16) override {}
};

// Runs the scenario on console services of type `Services`, made from `first` and the headless
// parts. False when the run waited for a key that its script does not give.
template <class Services, class... First>
bool run_on(const Scenario& s, First&... first) {
  HeadlessPlatform platform(s.options.keys, s.options.seed);
  Services services(first..., *s.executable.form, platform, s.options.randoms);
  try {
    run_program(services, s.executable.program_name, s.executable.program);
  } catch (const Blocked&) {
    return false;
  }
  return true;
}

void whole_run(benchmark::State& state, const Scenario& s, const BoxCensus&) {
  for (auto _ : state) benchmark::DoNotOptimize(run_headless(s.executable, s.options, nullptr));
}

void pixel_floor(benchmark::State& state, const Scenario&, const BoxCensus& census) {
  const auto places = census.places();
  PixelBuffer buffer;
  for (auto _ : state) {
    draw_places(places, buffer);
    benchmark::ClobberMemory();
  }
}

void own_computation(benchmark::State& state, const Scenario& s, const BoxCensus&) {
  for (auto _ : state) benchmark::DoNotOptimize(run_on<WithoutDrawing>(s));
}
}  // namespace

const BoxCensus* census_of(const Scenario& s) {
  static std::map<std::string, BoxCensus> taken;
  if (const auto found = taken.find(s.label); found != taken.end()) return &found->second;
  BoxCensus census;
  if (!run_on<CountingServices>(s, census)) return nullptr;
  return &taken.emplace(s.label, std::move(census)).first->second;
}

void register_run_benchmarks(Comparisons& comparisons) {
  for (const Scenario& s : scenarios()) {
    const std::string run = "run/" + s.label, floor = "pixel floor/" + s.label,
                      own = "own computation/" + s.label;
    for (const auto& [name, measure] : {std::pair{run, &whole_run}, std::pair{floor, &pixel_floor},
                                        std::pair{own, &own_computation}}) {
      benchmark::RegisterBenchmark(name.c_str(),
                                   [&s, measure](benchmark::State& st) {
                                     const BoxCensus* census = census_of(s);
                                     if (!census) {
                                       st.SkipWithError("the run does not end");
                                       return;
                                     }
                                     measure(st, s, *census);
                                     st.counters["boxes"] = static_cast<double>(census->boxes());
                                     st.counters["pixels"] = static_cast<double>(census->pixels());
                                   })
          ->Unit(benchmark::kMillisecond)
          ->Repetitions(name == run && s.label == slowest_run ? close_call_repetitions
                                                              : repetitions);
    }
    comparisons.compare(run, {floor});
    comparisons.compare(run, {floor, own}, s.executable.program_name == "murvane" ? 3 : 0);
  }
  comparisons.within_budget("run/" + std::string(slowest_run), 2);
}
