#include "number_entry.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {
bool is_digit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

bool is_exponent_mark(char c) {
  return c == 'E' || c == 'e' || c == 'D' || c == 'd';
}

std::size_t skip_digits(std::string_view s, std::size_t at) {
  while (at < s.size() && is_digit(s[at])) ++at;
  return at;
}
}  // namespace

std::optional<float> parse_number_entry(std::string_view entry) {
  const auto first = entry.find_first_not_of(' ');
  if (first == std::string_view::npos) return 0.0f;
  const auto last = entry.find_last_not_of(' ');
  const std::string_view s = entry.substr(first, last - first + 1);

  std::size_t at = 0;
  if (s[at] == '+' || s[at] == '-') ++at;
  const std::size_t int_end = skip_digits(s, at);
  std::size_t digits = int_end - at;
  at = int_end;
  if (at < s.size() && s[at] == '.') {
    const std::size_t frac_end = skip_digits(s, at + 1);
    digits += frac_end - (at + 1);
    at = frac_end;
  }
  if (digits == 0) return std::nullopt;
  std::string text(s.substr(0, at));
  if (at < s.size() && is_exponent_mark(s[at])) {
    std::size_t exp = at + 1;
    if (exp < s.size() && (s[exp] == '+' || s[exp] == '-')) ++exp;
    const std::size_t exp_end = skip_digits(s, exp);
    if (exp_end == exp) return std::nullopt;
    text += 'e';
    text += s.substr(at + 1, exp_end - (at + 1));
    at = exp_end;
  }
  if (at != s.size()) return std::nullopt;

  // Rounded once, straight to a 32-bit real: a value that rounds to the largest real is kept,
  // one beyond it comes back infinite. The programs keep the C locale, so the point is '.'.
  const float value = std::strtof(text.c_str(), nullptr);
  if (std::isinf(value)) return std::nullopt;
  return value;
}
