#pragma once
#include <optional>
#include <string_view>

// The value of a typed entry that is exactly one number: optional spaces around an optional
// sign, digits with an optional decimal point (at least one digit), and an optional exponent
// (E or D, optional sign, digits). An empty entry is 0. Anything else, or a value too large for
// a 32-bit real, has no value.
std::optional<float> parse_number_entry(std::string_view entry);
