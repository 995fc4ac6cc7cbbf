#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "libraries/recording/link_keys.h"
#include "platform/memory/headless_platform.h"

// The command line of the headless runner, checked whole before anything runs.
struct HeadlessOptions {
  std::string name;
  std::uint32_t seed = 0;
  std::deque<float> randoms;
  std::deque<KeyStroke> keys;
  std::vector<KeyPress> presses;    // before the traced operation, counted from 1
  std::optional<std::string> link;  // a link to a run: its program, seed and keys
  std::optional<std::string> trace;
  std::optional<std::string> png;
  std::optional<long> max_ops;
  std::optional<std::string> gif;
  std::optional<std::string> stats;  // the growth's figures as CSV, or "-": a summary on stdout
  double gif_speed = 1;              // how many times faster the recording plays than the window
  bool help = false;                 // --help or -h: print the usage and run nothing
  bool version = false;              // --version: print the version and run nothing
};

// The arguments, after the runner's name in its usage line.
inline constexpr const char* headless_arguments =
    "NAME [--seed N] [--random FILE] [--keys SCRIPT] [--press N:SCRIPT]... | --link LINK "
    "[--trace FILE] [--png FILE] [--gif FILE [--gif-speed X]] [--stats FILE] [--max-ops N] | "
    "--version";

// The usage and what each option does, for --help.
inline constexpr const char* headless_help =
    "Runs a program against an in-memory screen, unpaced and deterministically.\n"
    "  --seed N          seed_from_clock seeds with N (default 0)\n"
    "  --random FILE     random_unit first returns these values, one real in [0, 1) a line\n"
    "  --keys SCRIPT     keystrokes given one at a time whenever the program waits for a key\n"
    "  --press N:SCRIPT  keystrokes typed just before the N-th operation (from 1)\n"
    "  --link LINK       the run of a link from the page (the address, or what follows its ?):\n"
    "                    its program, seed and keys, instead of NAME, --seed, --keys, --press\n"
    "  --trace FILE      every console operation, one line each (- for standard output)\n"
    "  --png FILE        the screen as it was when the run ended\n"
    "  --gif FILE        the run as an animated GIF, at the pace of the window\n"
    "  --gif-speed X     the recording plays X times faster (0.1 to 10000, default 1)\n"
    "  --stats FILE      the growth's figures as CSV: a row per particle that stuck (mass and\n"
    "                    radius from the seed) or per grown row, then the fractal dimension by\n"
    "                    mass-radius and box counting (- prints a summary on standard output)\n"
    "  --max-ops N       stop after N operations\n"
    "  --version         print the version of the collection\n"
    "A SCRIPT types each character; {enter} {esc} {tab} {backspace} {up} {down} {left} {right}\n"
    "{home} {end} {pgup} {pgdn} {ins} {del} {f1}..{f12} name keys, {ctrl-a}..{ctrl-z} type a\n"
    "letter with Ctrl held, {shift} {ctrl} {alt} press a modifier alone and {{ types {.\n"
    "Exit status: 0 ended, 1 stopped by a run-time error report (after its key), 2 bad usage\n"
    "or an output that cannot be written, 3 blocked waiting for a key, 4 at the --max-ops\n"
    "limit; stopped by signal N (Ctrl+C is 2), 128 + N.";

// Throws std::invalid_argument with a one-line reason. With --help or -h (or --version) anywhere
// before a fault, returns at once with `help` (or `version`) set.
HeadlessOptions parse_headless_options(const std::vector<std::string>& args);
