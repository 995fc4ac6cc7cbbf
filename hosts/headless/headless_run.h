#pragma once
#include <ostream>

#include "headless_options.h"
#include "hosts/catalog/catalog.h"
#include "platform/screen.h"

class GifFile;
class GrowthWatch;

inline constexpr int status_ended = 0, status_usage = 2, status_blocked = 3, status_limit = 4;

struct HeadlessRun {
  int status;     // status_ended, status_blocked or status_limit
  Screen screen;  // as it was when the run ended
};

// Runs an executable's program against an in-memory screen, unpaced and deterministically,
// writing its trace to `trace`, recording it into `gif` (at options.gif_speed) and showing what
// it draws to `watch` when given.
HeadlessRun run_headless(const Executable& executable, const HeadlessOptions& options,
                         std::ostream* trace, GifFile* gif = nullptr, GrowthWatch* watch = nullptr);
