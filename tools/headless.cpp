// Runs a program against an in-memory screen, unpaced and deterministically, and writes what it
// did: a trace of every console operation and a picture of the final screen.
#include <cstdio>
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
  if (trace && !trace->flush()) return fail("cannot write the trace");
  if (options.png && !write_png(run.screen, *options.png)) {
    std::remove(options.png->c_str());
    return fail("cannot write " + *options.png);
  }
  return run.status;
}
