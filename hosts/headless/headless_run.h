#pragma once
#include <ostream>

#include "headless_options.h"
#include "libraries/catalog/catalog.h"
#include "platform/program_end.h"
#include "platform/screen.h"

class GifFile;
class GrowthWatch;

// Besides a run's own statuses (status_ended, status_run_time_error and status_usage,
// platform/program_end.h).
inline constexpr int status_blocked = 3, status_limit = 4;

struct HeadlessRun {
  int status;     // the program's, status_blocked or status_limit
  Screen screen;  // as it was when the run ended
};

// Runs an executable's program against an in-memory screen, unpaced and deterministically,
// writing its trace to `trace`, recording it into `gif` (at options.gif_speed) and showing what
// it draws to `watch` when given.
HeadlessRun run_headless(const Executable& executable, const HeadlessOptions& options,
                         std::ostream* trace, GifFile* gif = nullptr, GrowthWatch* watch = nullptr);
