/*
 * Reads a file whole and turns its text into floats, line by line, throwing at the first bad one.
 */
#include "random_values.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "real_chars.h"

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::invalid_argument("cannot read " + path);
  try {
    return std::string(std::istreambuf_iterator<char>(in), {});
  } catch (const std::ios_base::failure&) {  // a folder, say
    throw std::invalid_argument("cannot read " + path);
  }
}

std::deque<float> parse_random_values(std::string_view text) {
  std::deque<float> values;
  long line_number = 0;
  for (std::size_t at = 0; at < text.size();) {
    auto end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    // Steps over the newline; after a last line without one this passes the end of the text, which
    // ends the loop.
    at = end + 1;
    // Counted before blank lines are skipped, so the number in the error matches the file.
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    float v = 0;
    const auto [stop, error] = real_from_chars(line.data(), line.data() + line.size(), v);
    // The negated range also refuses NaN. The test is on the rounded float, so 0.99999999, which
    // becomes 1, is refused.
    if (error != std::errc{} || stop != line.data() + line.size() || !(v >= 0 && v < 1)) {
      throw std::invalid_argument("--random line " + std::to_string(line_number) +
                                  " is not a real from 0 up to 1: \"" + std::string(line) + "\"");
    }
    values.push_back(v);
  }
  return values;
}
