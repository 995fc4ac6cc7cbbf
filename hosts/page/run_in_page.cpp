// The page's way in: one module holds all ten executables, and the page runs one by name, with
// the keys of a link to replay, hears of the link to its run and reads the figures of its growth.
// What changes while the program runs is told to the page as it changes: a call in while the
// program is suspended would find the module's stack as the program left it.
#include <emscripten.h>

#include <memory>
#include <optional>
#include <string>

#include "frame/console_services.h"
#include "libraries/analysis/stats_json.h"
#include "libraries/analysis/watching_console.h"
#include "libraries/catalog/catalog.h"
#include "libraries/replay/key_moments.h"
#include "libraries/replay/numbered_console.h"
#include "libraries/replay/run_link.h"
#include "platform/web/web_platform.h"

namespace {
// The figures and keys of the run going on, or of the one that ended: the page gives each run
// an instance of the module of its own, and reads them after the end too.
std::unique_ptr<GrowthWatch> watch;
std::string figures_text;
std::unique_ptr<KeyMoments> moments;
std::string link_text;
}  // namespace

// Tells the page that the link's keys are all replayed (or dropped): the visitor's are next.
EM_JS(void, tell_replayed, (), {
  if (Module['onReplayed']) Module['onReplayed']();
});

// Tells the page the query of a link to the run so far (run=NAME&seed=N&keys=...).
EM_JS(void, tell_link, (const char* query), {
  if (Module['onLink']) Module['onLink'](UTF8ToString(query));
});

// Whether the visitor took the run over from its link (the page sets Module.takenOver).
EM_JS(int, taken_over, (), { return Module['takenOver'] ? 1 : 0; });

// Why the link (the page's query) cannot be run, or "" when it can: the page starts nothing with
// a malformed one. The text lasts until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* fractals_check_link(const char* query) {
  const ReadLink read = read_run_link(query);
  link_text = read.link ? "" : read.fault;
  return link_text.c_str();
}

// Runs the executable called `name` (such as "murvane-2") on the page, replaying the keys of
// the link `query` (checked before); the returned promise gives its exit status once it ends,
// or 2 when there is no such executable.
extern "C" EMSCRIPTEN_KEEPALIVE int fractals_run(const char* name, int paced, const char* query) {
  const auto executable = find_executable(name);
  if (!executable) return 2;
  const ReadLink read = read_run_link(query);
  moments = std::make_unique<KeyMoments>(
      RunLink{name, std::nullopt, read.link ? read.link->keys : std::vector<RunKey>{}},
      tell_replayed, [] { tell_link(run_link_query(moments->link()).c_str()); });
  if (!moments->replaying()) tell_replayed();
  WebPlatform platform(paced != 0);
  platform.keep_journal(*moments);
  ConsoleServices services(*executable->form, platform);
  // Numbered as the runner numbers them, so that the moments of the keys are the runner's.
  NumberedConsole numbered(services, [&](long number) {
    if (moments->replaying() && taken_over()) moments->take_over();
    moments->before_operation(number, platform.keys());
  });
  watch = watch_for(executable->program_name);
  WatchingConsole watching(numbered, *watch);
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
