#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "frame/headless_platform.h"

// The command line of the headless runner, checked whole before anything runs.
struct HeadlessOptions {
  std::string name;
  std::uint32_t seed = 0;
  std::deque<float> randoms;
  std::deque<KeyStroke> keys;
  struct Press {
    long before;  // the traced operation, counted from 1
    std::deque<KeyStroke> strokes;
  };
  std::vector<Press> presses;
  std::optional<std::string> trace;
  std::optional<std::string> png;
  std::optional<long> max_ops;
};

inline constexpr const char* headless_usage =
    "usage: headless NAME [--seed N] [--random FILE] [--keys SCRIPT] [--press N:SCRIPT]... "
    "[--trace FILE] [--png FILE] [--max-ops N]";

// Throws std::invalid_argument with a one-line reason.
HeadlessOptions parse_headless_options(const std::vector<std::string>& args);

// The values of a --random file: one real in [0, 1) a line; blank lines are skipped.
std::deque<float> parse_random_values(std::string_view text);
