#include "real_chars.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace {
std::to_chars_result copy_out(char* first, char* last, const std::string& text) {
  if (static_cast<std::size_t>(last - first) < text.size())
    return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc{}};
}

// The digits d1 d2 ... dn of a positive value d1.d2...dn x 10^exponent.
struct Decimal {
  std::string digits;
  int exponent;
};

Decimal decimal_of(const char* scientific) {  // as printf's %e writes it
  Decimal d{{scientific[0]}, 0};
  const char* at = scientific + 1;
  if (*at == '.') {
    for (++at; *at != 'e'; ++at) d.digits += *at;
  }
  d.exponent = std::atoi(at + 1);
  return d;
}

bool reads_back(const Decimal& d, float value) {
  std::string text =
      d.digits.substr(0, 1) + "." + d.digits.substr(1) + "e" + std::to_string(d.exponent);
  return std::strtof(text.c_str(), nullptr) == value;
}

// The next decimal of as many digits upwards.
Decimal next_up(Decimal d) {
  int i = static_cast<int>(d.digits.size()) - 1;
  while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
  if (i >= 0) {
    ++d.digits[i];
  } else {  // 9.99 up to 10.0: as many digits, one power of ten more
    d.digits[0] = '1';
    ++d.exponent;
  }
  return d;
}

// The fewest digits that read back as the value (positive and finite), the nearest of them.
Decimal shortest_decimal(float value) {
  char text[32];
  for (int digits = 1;; ++digits) {
    std::snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(value));
    const Decimal nearest = decimal_of(text);
    if (reads_back(nearest, value)) return nearest;
    // Just above a power of two the gap below the value is half the gap above it, so the
    // nearest decimal below may miss where the next one above still reads back.
    if (std::strtof(text, nullptr) < value) {
      const Decimal above = next_up(nearest);
      if (reads_back(above, value)) return above;
    }
  }
}

std::string scientific_text(const Decimal& d) {
  char text[48];
  std::snprintf(text, sizeof text, "%c%s%se%+03d", d.digits[0], d.digits.size() > 1 ? "." : "",
                d.digits.c_str() + 1, d.exponent);
  return text;
}

// A whole number wider than its shortest digits is written exactly, as the standard library
// does, not padded with zeros.
std::string fixed_text(const Decimal& d, float value) {
  const int n = static_cast<int>(d.digits.size());
  std::string text;
  if (d.exponent < 0) {
    text.append("0.").append(-d.exponent - 1, '0').append(d.digits);
  } else if (d.exponent >= n) {
    char exact[48];
    std::snprintf(exact, sizeof exact, "%.0f", static_cast<double>(value));
    text = exact;
  } else {
    text.append(d.digits, 0, d.exponent + 1);
    if (d.exponent < n - 1) text.append(1, '.').append(d.digits, d.exponent + 1);
  }
  return text;
}

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// The length of `word` at the start of [at, last), case ignored, or 0.
std::size_t starts_with_word(const char* at, const char* last, std::string_view word) {
  if (static_cast<std::size_t>(last - at) < word.size()) return 0;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if ((at[i] | 0x20) != word[i]) return 0;
  }
  return word.size();
}

// The end of the longest form that std::from_chars reads as a real: an optional minus, then
// digits with an optional point and an exponent, or inf, infinity, nan, nan(chars); `first`
// when there is none.
const char* end_of_real(const char* first, const char* last) {
  const char* at = first;
  if (at < last && *at == '-') ++at;
  if (const std::size_t n = starts_with_word(at, last, "infinity")) return at + n;
  if (const std::size_t n = starts_with_word(at, last, "inf")) return at + n;
  if (const std::size_t n = starts_with_word(at, last, "nan")) {
    const char* close = at + n;
    if (close < last && *close == '(') {
      const char* c = close + 1;
      while (c < last &&
             (is_digit(*c) || std::isalpha(static_cast<unsigned char>(*c)) || *c == '_'))
        ++c;
      if (c < last && *c == ')') return c + 1;
    }
    return close;
  }
  const char* digits_from = at;
  while (at < last && is_digit(*at)) ++at;
  bool any_digit = at > digits_from;
  if (at < last && *at == '.') {
    const char* fraction = ++at;
    while (at < last && is_digit(*at)) ++at;
    any_digit = any_digit || at > fraction;
  }
  if (!any_digit) return first;
  if (at < last && (*at == 'e' || *at == 'E')) {
    const char* exponent = at + 1;
    if (exponent < last && (*exponent == '+' || *exponent == '-')) ++exponent;
    const char* exponent_digits = exponent;
    while (exponent < last && is_digit(*exponent)) ++exponent;
    if (exponent > exponent_digits) at = exponent;
  }
  return at;
}
}  // namespace

std::to_chars_result printf_real_to_chars(char* first, char* last, float value) {
  const std::string sign = std::signbit(value) ? "-" : "";
  if (std::isnan(value)) return copy_out(first, last, sign + "nan");
  if (std::isinf(value)) return copy_out(first, last, sign + "inf");
  if (value == 0) return copy_out(first, last, sign + "0");
  const float size = std::fabs(value);
  const Decimal d = shortest_decimal(size);
  const std::string scientific = scientific_text(d), fixed = fixed_text(d, size);
  return copy_out(first, last, sign + (scientific.size() < fixed.size() ? scientific : fixed));
}

namespace {
template <class Real>
std::from_chars_result read_real(const char* first, const char* last, Real& value) {
  const char* end = end_of_real(first, last);
  if (end == first) return {first, std::errc::invalid_argument};
  const std::string text(first, end);
  errno = 0;
  Real v;
  if constexpr (std::is_same_v<Real, float>) {
    v = std::strtof(text.c_str(), nullptr);
  } else {
    v = std::strtod(text.c_str(), nullptr);
  }
  // The C library also says ERANGE for a subnormal result, which std::from_chars gives as it is.
  if (errno == ERANGE && (v == 0 || std::isinf(v))) return {end, std::errc::result_out_of_range};
  value = v;
  return {end, std::errc{}};
}
}  // namespace

std::from_chars_result strtod_real_from_chars(const char* first, const char* last, float& value) {
  return read_real(first, last, value);
}

std::from_chars_result strtod_real_from_chars(const char* first, const char* last, double& value) {
  return read_real(first, last, value);
}

#if defined(__cpp_lib_to_chars)
std::to_chars_result real_to_chars(char* first, char* last, float value) {
  return std::to_chars(first, last, value);
}
std::from_chars_result real_from_chars(const char* first, const char* last, float& value) {
  return std::from_chars(first, last, value);
}
std::from_chars_result real_from_chars(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value);
}
#else
std::to_chars_result real_to_chars(char* first, char* last, float value) {
  return printf_real_to_chars(first, last, value);
}
std::from_chars_result real_from_chars(const char* first, const char* last, float& value) {
  return strtod_real_from_chars(first, last, value);
}
std::from_chars_result real_from_chars(const char* first, const char* last, double& value) {
  return strtod_real_from_chars(first, last, value);
}
#endif
