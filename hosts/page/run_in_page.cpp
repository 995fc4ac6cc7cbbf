// The page's way in: one module holds all ten executables, and the page runs one by name.
#include <emscripten.h>

#include "frame/console_services.h"
#include "hosts/catalog/catalog.h"
#include "platform/web/web_platform.h"

// Runs the executable called `name` (such as "murvane-2") on the page; the returned promise
// gives its exit status once it ends, or 2 when there is no such executable.
extern "C" EMSCRIPTEN_KEEPALIVE int fractals_run(const char* name, int paced) {
  const auto executable = find_executable(name);
  if (!executable) return 2;
  WebPlatform platform(paced != 0);
  ConsoleServices services(*executable->form, platform);
  return run_program(services, executable->program_name, executable->program);
}
