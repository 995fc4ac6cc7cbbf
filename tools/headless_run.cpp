/*
 * Runs one program through a tracer around the console services and turns the way it ends into a
 * status.
 */
#include "headless_run.h"

#include "frame/console_services.h"
#include "frame/headless_platform.h"
#include "frame/trace.h"

namespace {
// Thrown before an operation to unwind the program once max_ops is exceeded.
struct Limit {};
}  // namespace

HeadlessRun run_headless(const Executable& executable, const HeadlessOptions& options,
                         std::ostream* trace) {
  KeyBuffer keys;
  HeadlessPlatform platform(keys, options.keys, options.seed);
  ConsoleServices services(*executable.form, platform, keys, options.randoms);
  // Called before every operation only when there is something to do there: a run can make
  // tens of millions of operations.
  TracingConsole::BeforeOperation before;
  if (options.max_ops || !options.presses.empty()) {
    before = [&](long number) {
      // Operations count from 1, so a limit of 5 lets five through and throws before the sixth.
      if (options.max_ops && number > *options.max_ops) throw Limit{};
      for (const auto& press : options.presses) {
        if (press.before == number) platform.type(press.strokes);
      }
    };
  }
  TracingConsole tracer(services, trace, before);

  int status = status_ended;
  try {
    run_program(tracer, *executable.form, executable.program_name, executable.program);
  } catch (const Blocked&) {
    status = status_blocked;
  } catch (const Limit&) {
    tracer.finish("limit");
    status = status_limit;
  }
  // All three endings reach this, so a blocked or limited run still returns its screen.
  return {status, services.screen()};
}
