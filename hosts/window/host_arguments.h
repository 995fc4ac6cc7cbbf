#pragma once
#include <optional>
#include <span>
#include <string_view>

// What an executable in its window says of itself: it takes no arguments but --help and
// --version. Answers `arguments` (those after the executable's name): prints the help or the
// version and returns status 0, or refuses anything else with one usage line on stderr and
// status 2; returns nothing when there are no arguments and the program is to run.
std::optional<int> answer_arguments(std::span<char* const> arguments, std::string_view name,
                                    std::string_view line);
