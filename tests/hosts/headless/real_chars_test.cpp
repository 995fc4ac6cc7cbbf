// Reals to and from text through the C library, as the browser build writes and reads them:
// exactly as std::to_chars and std::from_chars do here, so that both builds give the same
// traces and read the same --random files and options.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "hosts/headless/real_chars.h"

namespace {
// std::to_chars writes no terminating zero, so the text's end comes from the returned pointer.
std::string standard_text(float v) {
  char buffer[64];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr);
}

std::string printf_text(float v) {
  char buffer[64];
  return std::string(buffer, printf_real_to_chars(buffer, buffer + sizeof buffer, v).ptr);
}

// Runs both readers over the same text and compares where they stopped, their error and their
// value. Both values start at 7, so if one reader stores something on a failure where the other
// leaves its value alone, the difference shows. A failed ASSERT returns only from this function,
// not from the test that called it.
template <class Real>
void expect_same_reading(const std::string& text) {
  Real standard = 7, fallback = 7;
  const char* first = text.data();
  const char* last = first + text.size();
  const auto s = std::from_chars(first, last, standard);
  const auto f = strtod_real_from_chars(first, last, fallback);
  // Offsets rather than pointers, so that a failure prints how many characters were read.
  ASSERT_EQ(f.ptr - first, s.ptr - first) << "end of \"" << text << '"';
  ASSERT_EQ(f.ec, s.ec) << "error of \"" << text << '"';
  // NaN is unequal even to itself, so it is matched by kind.
  ASSERT_TRUE(std::isnan(standard) ? std::isnan(fallback) : fallback == standard)
      << "value of \"" << text << "\": " << fallback << " instead of " << standard;
}
}  // namespace

TEST(RealChars, WritesTheShortestFormAsTheStandardLibrary) {
  // Each k below 2^24 fits a float's 24-bit significand, so the cast and the scaling are exact.
  // The step of 127 samples about 132,000 of the 16.7 million values.
  for (std::uint32_t k = 0; k < (1u << 24); k += 127) {  // values of random_unit
    const float v = std::ldexp(static_cast<float>(k), -24);
    ASSERT_EQ(printf_text(v), standard_text(v)) << std::hexfloat << v;
  }
  // From the smallest subnormal, 2^-149, to the largest power of two a float holds. At e = 127, 2
  // * v is infinity, which still serves as a direction for nextafter.
  for (int e = -149; e <= 127; ++e) {  // powers of two, where the gap below is half the gap above
    const float v = std::ldexp(1.0f, e);
    for (const float near : {v, std::nextafter(v, 0.0f), std::nextafter(v, 2 * v), -v}) {
      ASSERT_EQ(printf_text(near), standard_text(near)) << std::hexfloat << near;
    }
  }
  std::mt19937 bits(1);
  // NaN patterns can turn up here too; comparing texts instead of values lets them pass without a
  // special case.
  for (int i = 0; i < 100000; ++i) {  // any float, large whole numbers and subnormals among them
    const float v = std::bit_cast<float>(static_cast<std::uint32_t>(bits()));
    ASSERT_EQ(printf_text(v), standard_text(v)) << std::hexfloat << v;
  }
  // At 1e5f the exponent form takes over: 1e+05 has five characters, 100000 has six.
  for (const float v :
       {0.0f, -0.0f, 1e5f, 123456792.0f, 1e10f, 3.4028235e38f, INFINITY, -INFINITY, NAN}) {
    EXPECT_EQ(printf_text(v), standard_text(v)) << std::hexfloat << v;
  }
}

TEST(RealChars, ReadsAsTheStandardLibrary) {
  // Many of these are texts that strtod and std::from_chars treat differently by nature: strtod
  // skips a leading space, accepts a plus sign and reads hexadecimal after 0x, while
  // std::from_chars refuses the first two and reads only the 0 of 0x1p-1. Others sit at the limits
  // of range: 7e-46 is just under half the smallest float, 2.5e-324 just over half the smallest
  // double.
  for (const char* text : {"0.5",
                           "-0.25",
                           "+0.5",
                           " 0.5",
                           "0x1p-1",
                           "1e",
                           "1e+",
                           "1e+5",
                           ".5",
                           "5.",
                           ".",
                           "-",
                           "-.",
                           "inf",
                           "-INF",
                           "Infinity",
                           "infinit",
                           "nan",
                           "NaN(abc_1)",
                           "nan(",
                           "nan(x",
                           "1e-50",
                           "1e-40",
                           "1e-320",
                           "1e309",
                           "2.5e-324",
                           "1e39",
                           "3.4028236e38",
                           "3.40282357e38",
                           "1.1754942e-38",
                           "1e-45",
                           "7e-46",
                           "12abc",
                           "1.5.5",
                           "1e5e5",
                           "00.1",
                           "1E-3",
                           "0e0",
                           "-0",
                           "1,5",
                           "",
                           "e5",
                           "0.9999999999"}) {
    // The limits differ by type: 1e39 overflows a float but is an ordinary double.
    expect_same_reading<float>(text);
    expect_same_reading<double>(text);
  }
  std::mt19937 pick(2);
  // These characters can spell inf, nan(x), 0x and broken exponents as well as plain numbers.
  constexpr std::string_view alphabet = "0123456789.-+eEinfa(x) ";
  for (int i = 0; i < 100000; ++i) {
    std::string text;
    for (int n = static_cast<int>(pick() % 8); n > 0; --n)
      text += alphabet[pick() % alphabet.size()];
    expect_same_reading<float>(text);
    expect_same_reading<double>(text);
    // Stops at the first text that differs, instead of reporting up to 100,000 of them.
    if (HasFatalFailure()) return;
  }
}
