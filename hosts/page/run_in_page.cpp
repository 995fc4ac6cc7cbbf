// The page's way in: one module holds all ten executables, and the page runs one by name and
// reads the figures of its growth.
#include <emscripten.h>

#include <memory>
#include <string>

#include "frame/console_services.h"
#include "hosts/analysis/stats_json.h"
#include "hosts/analysis/watching_console.h"
#include "hosts/catalog/catalog.h"
#include "platform/web/web_platform.h"

namespace {
// The figures of the run going on, or of the one that ended: the page gives each run an
// instance of the module of its own, and reads them after the end too.
std::unique_ptr<GrowthWatch> watch;
std::string figures_text;
}  // namespace

// Runs the executable called `name` (such as "murvane-2") on the page; the returned promise
// gives its exit status once it ends, or 2 when there is no such executable.
extern "C" EMSCRIPTEN_KEEPALIVE int fractals_run(const char* name, int paced) {
  const auto executable = find_executable(name);
  if (!executable) return 2;
  WebPlatform platform(paced != 0);
  ConsoleServices services(*executable->form, platform);
  watch = watch_for(executable->program_name);
  WatchingConsole watching(services, *watch);
  const int status = run_program(watching, executable->program_name, executable->program);
  watch->finish();
  return status;
}

// The figures of the growth so far, as JSON text (stats_json.h), with both fits or growth's runs
// when `with_fits` is not 0; null before a run. Called while the program waits, too: it never
// waits itself. The text lasts until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* fractals_figures(int with_fits) {
  if (!watch) return nullptr;
  figures_text = stats_json(watch->figures(), with_fits != 0);
  return figures_text.c_str();
}
