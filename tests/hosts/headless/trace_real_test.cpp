// Reals in the trace: whole numbers take a quicker way to their digits, which must be exactly
// the shortest form that reads back as the same single, as for every other real.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>
#include <utility>

#include "hosts/headless/trace.h"

namespace {
std::string shortest(float value) {
  char buffer[32];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}
}  // namespace

TEST(TraceReals, WholeNumbersAndTheirNeighboursAreWrittenInTheShortestForm) {
  for (const auto& [from, to] : {std::pair{-1000, 1000}, std::pair{99000, 101000}}) {
    for (int whole = from; whole <= to; ++whole) {
      const float v = static_cast<float>(whole);
      for (const float near : {v, std::nextafter(v, -1e9f), std::nextafter(v, 1e9f), v + 0.5f}) {
        ASSERT_EQ(real_text(near), shortest(near)) << "for " << near;
      }
    }
  }
  EXPECT_EQ(real_text(-0.0f), "-0");
  EXPECT_EQ(real_text(1e5f), "1e+05");
  EXPECT_EQ(real_text(99999), "99999");
}
