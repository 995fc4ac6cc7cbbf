/*
 * Turns a fixed table of runner arguments into runs ready to measure. scenario_of parses the
 * arguments and looks up the program, and rows without a program are dropped. The list is built on
 * the first call of scenarios() and then stays put, so benchmarks may keep references to its
 * entries.
 */
#include "scenarios.h"

#include <stdexcept>

namespace {
struct Run {
  const char* label;
  std::vector<std::string> args;
};

// Labels must differ, since scenario() searches by label and census_of stores its counts under it.
// Order matters too: register_trace_benchmarks takes the first run that is built.
const Run runs[] = {
    {"murvane seed 1", {"murvane", "--seed", "1", "--keys", "x"}},
    {"ostrel seed 1", {"ostrel", "--seed", "1", "--keys", "xy"}},
    {"daskir seed 1", {"daskir", "--seed", "1", "--keys", "x"}},
    {"telvask seed 1", {"telvask", "--seed", "1", "--keys", "xy"}},
    {"telvask seed 2", {"telvask", "--seed", "2", "--keys", "xy"}},
    {"telvask seed 33", {"telvask", "--seed", "33", "--keys", "xy"}},
    {"telvask seed 15", {"telvask", "--seed", "15", "--keys", "xy"}},
    {"growth seed 1 sizes 1 2 5",
     {"growth", "--seed", "1", "--keys", "1{enter}2{enter}5{enter}0{enter}"}},
};

std::vector<Scenario> built_scenarios() {
  std::vector<Scenario> out;
  for (const Run& r : runs) {
    if (auto s = scenario_of(r.label, r.args)) out.push_back(std::move(*s));
  }
  return out;
}
}  // namespace

std::optional<Scenario> scenario_of(std::string label, std::vector<std::string> args) {
  HeadlessOptions options = parse_headless_options(args);
  const auto executable = find_executable(options.name);
  if (!executable) return std::nullopt;
  return Scenario{std::move(label), std::move(args), *executable, std::move(options)};
}

const std::vector<Scenario>& scenarios() {
  static const std::vector<Scenario> all = built_scenarios();
  return all;
}

const Scenario& scenario(const std::string& label) {
  for (const Scenario& s : scenarios()) {
    if (s.label == label) return s;
  }
  // Also reached for a label in the table whose program is not built.
  throw std::invalid_argument("no run " + label);
}
