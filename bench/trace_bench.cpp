// The trace writer's cost per operation: each operation through the trace as the headless
// runner has it, with its line written and without.
#include <fstream>

#include "benches.h"
#include "frame/console_services.h"
#include "hosts/headless/headless_run.h"
#include "hosts/headless/trace.h"
#include "platform/memory/headless_platform.h"
#include "scenarios.h"

namespace {
void operations(benchmark::State& state, bool written, void (*op)(Console&)) {
  HeadlessPlatform platform({}, 0);
  ConsoleServices services(first_form, platform);
  // The text of each line is still produced and streamed, but no disk is involved.
  std::ofstream sink("/dev/null");
  // The tracer stands in both ways and only its stream differs, so the ratio shows the cost of the
  // line and not of the extra call.
  TracingConsole tracer(services, written ? &sink : nullptr);
  for (auto _ : state) op(tracer);
}

void traced_run(benchmark::State& state, const Scenario& s) {
  std::ofstream sink("/dev/null");
  for (auto _ : state) run_headless(s.executable, s.options, &sink);
}

// A lambda without captures converts to this plain function pointer, so both benchmarks of an
// operation make the same indirect call.
struct TracedOperation {
  const char* name;
  void (*call)(Console&);
};
const TracedOperation operations_measured[] = {
    {"fill_box", [](Console& c) { c.fill_box(100.5f, 200, 108.5f, 208, 3); }},
    {"random_unit", [](Console& c) { benchmark::DoNotOptimize(c.random_unit()); }},
    {"poll_key", [](Console& c) { benchmark::DoNotOptimize(c.poll_key()); }},
};
}  // namespace

void register_trace_benchmarks(Comparisons& comparisons) {
  for (const TracedOperation& op : operations_measured) {
    const std::string traced = std::string("traced/") + op.name,
                      untraced = std::string("untraced/") + op.name;
    benchmark::RegisterBenchmark(traced.c_str(),
                                 [op](benchmark::State& st) { operations(st, true, op.call); });
    benchmark::RegisterBenchmark(untraced.c_str(),
                                 [op](benchmark::State& st) { operations(st, false, op.call); });
    // No target is given, so the ratio is only reported.
    comparisons.compare(traced, {untraced});
  }
  // front() needs at least one built scenario. The reference stays valid for the lambda below,
  // because the list lives until the program ends.
  const Scenario& murvane = scenarios().front();
  const std::string run = "traced run/" + murvane.label;
  benchmark::RegisterBenchmark(run.c_str(), [&murvane](benchmark::State& st) {
    traced_run(st, murvane);
  })->Unit(benchmark::kMillisecond);
  // The reference is registered by register_run_benchmarks under this very name; if either
  // spelling changes alone, the comparison is no longer printed.
  comparisons.compare(run, {"run/" + murvane.label});
}
