#pragma once
#include <deque>
#include <vector>

#include "libraries/replay/run_link.h"
#include "platform/memory/headless_platform.h"

// Keys typed into the buffer just before an operation (counted from 1).
struct KeyPress {
  long before;
  std::deque<KeyStroke> strokes;
};

// The keys of a link as the in-memory platform takes them: those that end waits, in order, and
// those typed before operations (the runner's --keys and --press).
struct LinkKeys {
  std::deque<KeyStroke> waits;
  std::vector<KeyPress> presses;
};

LinkKeys keys_of_link(const RunLink& link);

// Types the keys of the presses due before operation `number`.
inline void type_presses(const std::vector<KeyPress>& presses, long number,
                         HeadlessPlatform& platform) {
  for (const auto& press : presses) {
    if (press.before == number) platform.type(press.strokes);
  }
}
