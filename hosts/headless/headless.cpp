// Runs a program against an in-memory screen, unpaced and deterministically, and writes what it
// did: a trace of every console operation, a picture of the final screen and a recording.
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "headless_options.h"
#include "headless_run.h"
#include "libraries/analysis/growth_watch.h"
#include "libraries/analysis/stats_report.h"
#include "libraries/catalog/catalog.h"
#include "output_check.h"
#if HEADLESS_GIF
#include "libraries/recording/gif_file.h"
#endif
#if HEADLESS_PNG
#include "png_file.h"
#endif

namespace {
const std::string usage = std::string("usage: ") + RUNNER_NAME + " " + headless_arguments;

int fail(const std::string& reason) {
  std::cerr << RUNNER_NAME << ": " << reason << '\n';
  return status_usage;
}

// Only files are removed: a device or folder named as an output stays.
void remove_files(std::initializer_list<std::optional<std::string>> paths) {
  for (const auto& path : paths) {
    std::error_code ignored;
    if (path && std::filesystem::is_regular_file(*path, ignored)) {
      std::filesystem::remove(*path, ignored);
    }
  }
}

std::optional<std::string> file_of(const std::optional<std::string>& output) {
  return output == "-" ? std::nullopt : output;
}

// Every output the run is to write, checked before it runs: refuses with the first that cannot be
// written and the system's reason, removing the files the checks made.
std::optional<std::string> unwritable_output(const HeadlessOptions& options) {
  std::vector<std::string> made;
  for (const auto& output :
       {file_of(options.trace), options.png, options.gif, file_of(options.stats)}) {
    if (!output) continue;
    const OutputCheck check = check_output(*output);
    if (check.made) made.push_back(*output);
    if (check.reason) {
      for (const std::string& path : made) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
      }
      return "cannot write " + *output + ": " + *check.reason;
    }
  }
  return std::nullopt;
}

// A run whose output cannot be written leaves none behind.
int fail_writing(const std::string& reason, const HeadlessOptions& options) {
  remove_files({file_of(options.trace), options.png, options.gif, file_of(options.stats)});
  return fail(reason);
}

// The growth's figures: a summary on standard output, or the CSV into its file.
bool write_stats(const HeadlessOptions& options, const GrowthWatch& watch) {
  if (options.stats == "-") {
    write_stats_summary(std::cout, options.name, watch.figures());
    return static_cast<bool>(std::cout.flush());
  }
  std::ofstream out(*options.stats, std::ios::binary);
  write_stats_csv(out, watch.figures());
  return static_cast<bool>(out.flush());
}
}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  // Lines end in LF alone on every system, as the traces and figures were recorded.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
  HeadlessOptions options;
  try {
    options = parse_headless_options(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::invalid_argument& e) {
    return fail(std::string(e.what()) + " (" + usage + ")");
  }
  if (options.help) {
    std::cout << usage << '\n'
              << headless_help << '\n'
              << "NAME is one of: " << executable_names() << '\n';
    return status_ended;
  }
  if (options.version) {
    std::cout << RUNNER_NAME << " (fractals) " << FRACTALS_VERSION << '\n';
    return status_ended;
  }
#if !HEADLESS_PNG
  if (options.png || options.gif) {
    return fail("--png and --gif are not in this build (the browser build's runner)");
  }
#endif
  const auto executable = find_executable(options.name);
  if (!executable) {
    return fail("no program called \"" + options.name +
                "\"; NAME is one of: " + executable_names());
  }

  if (const auto reason = unwritable_output(options)) return fail(*reason);

  std::ofstream trace_file;
  std::ostream* trace = nullptr;
  if (options.trace == "-") {
    trace = &std::cout;
  } else if (options.trace) {
    trace_file.open(*options.trace, std::ios::binary);
    if (!trace_file) return fail("cannot write " + *options.trace);
    trace = &trace_file;
  }

  std::unique_ptr<GrowthWatch> watch;
  if (options.stats) watch = watch_for(executable->program_name);

#if HEADLESS_GIF
  std::optional<GifFile> gif;
  if (options.gif) {
    try {
      gif.emplace(*options.gif);
    } catch (const std::runtime_error& e) {
      remove_files({file_of(options.trace), file_of(options.stats)});  // not the GIF named
      return fail(e.what());
    }
  }

  const HeadlessRun run =
      run_headless(*executable, options, trace, gif ? &*gif : nullptr, watch.get());
#else
  const HeadlessRun run = run_headless(*executable, options, trace, nullptr, watch.get());
#endif
  if (trace && !trace->flush()) return fail_writing("cannot write the trace", options);
#if HEADLESS_PNG
  if (options.png && !write_png(run.screen, *options.png)) {
    return fail_writing("cannot write " + *options.png, options);
  }
#endif
#if HEADLESS_GIF
  if (gif && !gif->close()) return fail_writing("cannot write " + *options.gif, options);
#endif
  if (watch && !write_stats(options, *watch)) {
    return fail_writing("cannot write the figures", options);
  }
  if (run.status == status_blocked) {
    std::cerr << RUNNER_NAME << ": " << options.name
              << " waits for a key and no keys are left; give them with --keys\n";
  }
  return run.status;
}
