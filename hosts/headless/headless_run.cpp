/*
 * Runs one program through a chain of consoles over an in-memory platform and returns how it ended
 * with the last screen. A call passes the watching console if there is one, then the numbering
 * console if there is a limit or a press, then the tracing console, and reaches the services last.
 * A blocked wait or a reached limit leaves the program as an exception, which becomes a status
 * here.
 */
#include "headless_run.h"

#include <memory>
#include <optional>

#include "frame/console_services.h"
#include "libraries/analysis/watching_console.h"
#include "libraries/recording/link_keys.h"
#include "libraries/recording/recording_platform.h"
#include "libraries/replay/numbered_console.h"
#include "platform/memory/headless_platform.h"
#include "trace.h"

namespace {
struct Limit {};
}  // namespace

HeadlessRun run_headless(const Executable& executable, const HeadlessOptions& options,
                         std::ostream* trace, GifFile* gif, GrowthWatch* watch) {
  std::optional<GifRecording> recording;
  if (gif) recording.emplace(*gif, options.gif_speed);
  const auto made = recording
                        ? std::unique_ptr<HeadlessPlatform>(std::make_unique<RecordingPlatform>(
                              options.keys, options.seed, *recording))
                        : std::make_unique<HeadlessPlatform>(options.keys, options.seed);
  HeadlessPlatform& platform = *made;
  ConsoleServices services(*executable.form, platform, options.randoms);
  TracingConsole tracer(services, trace);
  // Numbered only when there is something to do before an operation: a run can make tens of
  // millions of them.
  NumberedConsole numbered(tracer, [&](long number) {
    // Tested before any keys are typed: with --max-ops 2, operations 1 and 2 run and the third
    // throws before the tracer sees it.
    if (options.max_ops && number > *options.max_ops) throw Limit{};
    type_presses(options.presses, number, platform);
  });
  const bool numbering = options.max_ops || !options.presses.empty();
  Console& counted = numbering ? static_cast<Console&>(numbered) : tracer;
  // Outermost, so that the watch sees only what was done: not an operation stopped at the limit.
  std::optional<WatchingConsole> watching;
  if (watch) watching.emplace(counted, *watch);
  Console& console = watching ? static_cast<Console&>(*watching) : counted;

  int status = status_ended;
  try {
    status = run_program(console, executable.program_name, executable.program);
  } catch (const Blocked&) {
    tracer.finish("blocked " + std::string(tracer.unfinished()));
    status = status_blocked;
  } catch (const Limit&) {
    tracer.finish("limit");
    status = status_limit;
  }
  // Also reached after a block or a limit, so a run cut short still completes its figures and
  // recording.
  if (watch) watch->finish();
  if (recording) recording->finish(services.screen());
  return {status, services.screen()};
}
