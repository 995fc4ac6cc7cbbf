#pragma once
#include "headless_options.h"
#include "hosts/replay/run_link.h"
#include "platform/memory/headless_platform.h"

// The options that run what a link runs: its program, its seed, the keys that ended waits as
// --keys and the keys typed before operations as --press.
HeadlessOptions options_of_link(const RunLink& link);

// Types the keys of the --press options due before operation `number`.
inline void type_presses(const HeadlessOptions& options, long number, HeadlessPlatform& platform) {
  for (const auto& press : options.presses) {
    if (press.before == number) platform.type(press.strokes);
  }
}
