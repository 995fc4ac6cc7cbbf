#pragma once
#include <deque>
#include <string>
#include <string_view>

// The whole of a file the runner reads. Throws std::invalid_argument ("cannot read PATH").
std::string read_file(const std::string& path);

// The values of a --random file: one real in [0, 1) a line; blank lines are skipped. Throws
// std::invalid_argument naming the first line that is not such a real.
std::deque<float> parse_random_values(std::string_view text);
