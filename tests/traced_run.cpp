/*
 * Runs a program headless and turns its trace into lines that tests can search, parse and compare.
 * Flags become options through options_of, and run_traced returns the exit status, the trace lines
 * and the final screen together. Scripted random values take a detour through a file, whose path
 * goes back in as a flag, so that file has to outlive the run that reads it.
 */
#include "traced_run.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "hosts/headless/trace.h"

#include "hosts/headless/headless_run.h"
#include "libraries/catalog/catalog.h"

std::vector<std::string> TracedRun::starting(std::string_view prefix) const {
  std::vector<std::string> out;
  for (const auto& l : lines) {
    if (l.starts_with(prefix)) out.push_back(l);
  }
  return out;
}

std::size_t TracedRun::find(std::string_view line, std::size_t from) const {
  for (std::size_t i = from; i < lines.size(); ++i) {
    if (lines[i] == line) return i;
  }
  return lines.size();
}

std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << b.x1 << ' ' << b.y1 << ' ' << b.x2 << ' ' << b.y2 << " colour " << b.colour;
}

Box box_of(std::string_view fill_box_line) {
  // The first nine characters are dropped unchecked, so callers test the prefix first; a shorter
  // line makes substr throw.
  std::istringstream in(std::string(fill_box_line.substr(std::string_view("fill_box ").size())));
  // Zeroed first, so that fields after a failed read stay 0.
  Box b{};
  in >> b.x1 >> b.y1 >> b.x2 >> b.y2 >> b.colour;
  return b;
}

bool shows_text(const Screen& screen, int row, std::string_view text, int colour, int columns) {
  // The text is drawn on a fresh screen and compared pixel by pixel, so background and trailing
  // cells count too. Text beyond `columns` is not compared.
  Screen expected;
  for (std::size_t i = 0; i < text.size(); ++i) {
    expected.draw_char(row, static_cast<int>(i) + 1, static_cast<std::uint8_t>(text[i]), colour);
  }
  // Text rows count from 1: row 2 covers pixel lines glyph_height to 2 * glyph_height - 1.
  for (int y = (row - 1) * glyph_height; y < row * glyph_height; ++y) {
    for (int x = 0; x < columns * glyph_width; ++x) {
      if (screen.at(x, y) != expected.at(x, y)) return false;
    }
  }
  return true;
}

TracedRun run_traced(std::string_view executable, HeadlessOptions options) {
  const auto exe = find_executable(executable);
  if (!exe) throw std::invalid_argument("no executable " + std::string(executable));
  std::ostringstream trace;
  HeadlessRun run = run_headless(*exe, options, &trace);
  TracedRun out{run.status, {}, run.screen};
  std::istringstream in(trace.str());
  for (std::string line; std::getline(in, line);) out.lines.push_back(line);
  return out;
}

HeadlessOptions options_of(const std::vector<std::string>& flags) {
  std::vector<std::string> args{"x"};
  args.insert(args.end(), flags.begin(), flags.end());
  return parse_headless_options(args);
}

namespace {
// Makes a new folder named `prefix` and a unique ending, that no one else can have made first.
std::filesystem::path made_folder(const std::string& prefix) {
#ifdef _WIN32
  // No mkdtemp: a name of its own, taken only if the folder is made anew.
  std::random_device random;
  for (int tries = 0; tries < 100; ++tries) {
    const std::filesystem::path path = prefix + std::to_string(random());
    std::error_code error;
    // An existing folder gives false without an error, so the next random number is tried.
    if (std::filesystem::create_directory(path, error)) return path;
  }
  throw std::runtime_error("cannot make a folder named " + prefix + "...");
#else
  std::string pattern = prefix + "XXXXXX";
  // mkdtemp overwrites the six X's in place, so `pattern` then holds the real name.
  if (!mkdtemp(pattern.data())) {
    throw std::runtime_error("cannot make a folder " + pattern + ": " + std::strerror(errno));
  }
  return pattern;
#endif
}

// A folder of this process's own for its --random files, made safely (mkdtemp, mode 0700) in the
// test's temporary folder on first use and removed with them when the process ends.
class OwnFolder {
 public:
  const std::filesystem::path& path() {
    if (path_.empty()) {
      path_ = made_folder(::testing::TempDir() + "traced_run_");
    }
    return path_;
  }
  ~OwnFolder() {
    // With an error code, a failed removal cannot throw out of the destructor.
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }

 private:
  std::filesystem::path path_;
};
}  // namespace

std::string random_file(const std::vector<float>& values) {
  static OwnFolder folder;
  static int made = 0;
  const std::string path = (folder.path() / ("random_" + std::to_string(++made) + ".txt")).string();
  std::ofstream out(path);
  // The stream's default six digits would write 0.74999994 as 0.75, erasing the difference between
  // failing and growing in the ostrel tests.
  for (const float v : values) out << real_text(v) << '\n';
  // Closing flushes the buffer, so the check below also catches a late write failure.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path);
  return path;
}
