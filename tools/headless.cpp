// Runs a program against an in-memory screen, unpaced and deterministically, and writes what it
// did: a trace of every console operation and a picture of the final screen.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "tools/catalog.h"
#include "tools/headless_options.h"
#include "tools/headless_run.h"
#include "tools/png_file.h"

namespace {
int fail(const std::string& reason) {
  std::cerr << "headless: " << reason << '\n';
  return status_usage;
}

// A run whose output cannot be written leaves none behind. Only files are removed: a device or
// folder named as an output stays.
int fail_writing(const std::string& reason, const HeadlessOptions& options) {
  for (const auto& path : {options.trace == "-" ? std::nullopt : options.trace, options.png}) {
    std::error_code ignored;
    if (path && std::filesystem::is_regular_file(*path, ignored)) {
      std::filesystem::remove(*path, ignored);
    }
  }
  return fail(reason);
}
}  // namespace

int main(int argc, char** argv) {
  HeadlessOptions options;
  try {
    options = parse_headless_options(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::invalid_argument& e) {
    return fail(std::string(e.what()) + " (" + headless_usage + ")");
  }
  const auto executable = find_executable(options.name);
  if (!executable) return fail("no program called \"" + options.name + "\"");

  std::ofstream trace_file;
  std::ostream* trace = nullptr;
  if (options.trace == "-") {
    trace = &std::cout;
  } else if (options.trace) {
    trace_file.open(*options.trace);
    if (!trace_file) return fail("cannot write " + *options.trace);
    trace = &trace_file;
  }

  const HeadlessRun run = run_headless(*executable, options, trace);
  if (trace && !trace->flush()) return fail_writing("cannot write the trace", options);
  if (options.png && !write_png(run.screen, *options.png)) {
    return fail_writing("cannot write " + *options.png, options);
  }
  return run.status;
}
