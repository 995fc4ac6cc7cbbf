#pragma once
#include <optional>
#include <string>
#include <vector>

#include "hosts/headless/headless_options.h"
#include "libraries/catalog/catalog.h"

// A whole headless run of a program with a fixed seed and the keys that carry it to its end.
struct Scenario {
  std::string label;              // "telvask seed 15"
  std::vector<std::string> args;  // of the headless runner
  Executable executable;
  HeadlessOptions options;
};

// The run of these arguments of the headless runner, unless its program is not built. Throws
// std::invalid_argument for arguments the runner refuses.
std::optional<Scenario> scenario_of(std::string label, std::vector<std::string> args);

// The runs measured, of the programs that are built; the slowest telvask seed among 0..47 is 15.
inline constexpr const char* slowest_run = "telvask seed 15";
const std::vector<Scenario>& scenarios();
const Scenario& scenario(const std::string& label);
