#pragma once
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/headless/headless_options.h"
#include "platform/screen.h"

// A headless run of an executable with its trace split into lines.
struct TracedRun {
  int status;
  std::vector<std::string> lines;
  Screen screen;

  // The lines that start with `prefix` (an operation name, say), in order.
  std::vector<std::string> starting(std::string_view prefix) const;
  // The index of the first line equal to `line` at or after `from`, or lines.size().
  std::size_t find(std::string_view line, std::size_t from = 0) const;
};

// The arguments of a fill_box line of a trace.
struct Box {
  float x1, y1, x2, y2;
  int colour;
  bool operator==(const Box&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Box& b);
Box box_of(std::string_view fill_box_line);

// Whether the first `columns` character cells of text row `row` show `text` from column 1 in
// `colour`, and blank cells after it.
bool shows_text(const Screen& screen, int row, std::string_view text, int colour, int columns);

// Runs `executable` ("murvane", "ostrel-2", ...) headless with `options` (its name is ignored).
TracedRun run_traced(std::string_view executable, HeadlessOptions options = {});

// Options from the headless runner's own flags, for instance {"--keys", "x", "--seed", "7"}.
HeadlessOptions options_of(const std::vector<std::string>& flags);

// A --random file holding these values, in a folder of this process's own that is removed when
// it ends; returns its path.
std::string random_file(const std::vector<float>& values);
