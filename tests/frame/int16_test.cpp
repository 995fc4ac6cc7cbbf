// The 16-bit integer and the arrays: the two forms' sums and the run-time errors.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "frame/arrays.h"
#include "frame/int16.h"

namespace {
// An empty result means that `f` ended without a RunTimeError, so a test that expects "" checks
// that nothing was refused. Other exceptions pass through and fail the test.
std::string error_of(const std::function<void()>& f) {
  try {
    f();
  } catch (const RunTimeError& e) {
    return e.message;
  }
  return "";
}

TEST(Int16, SumsInRangeAreExactInBothForms) {
  for (bool wraps : {false, true}) {
    // The rule has to be a named local: a temporary would be gone at the end of this line, before
    // the sums it governs.
    const Int16SumRule rule(wraps);
    EXPECT_EQ((Int16(32766) + 1).value(), 32767);
    EXPECT_EQ((Int16(-32767) - 1).value(), -32768);
    EXPECT_EQ((Int16(100) + Int16(-300)).value(), -200);
  }
}

TEST(Int16, ASumOutsideTheRangeStopsWithOverflowInTheFirstForm) {
  const Int16SumRule rule(false);
  EXPECT_EQ(error_of([] { Int16(32767) + 1; }), "Overflow");
  EXPECT_EQ(error_of([] { Int16(-32768) - 1; }), "Overflow");
  EXPECT_EQ(error_of([] { Int16(20000) + Int16(20000); }), "Overflow");
}

TEST(Int16, ASumOutsideTheRangeWrapsInTheSecondForm) {
  const Int16SumRule rule(true);
  EXPECT_EQ((Int16(32767) + 1).value(), -32768);
  EXPECT_EQ((Int16(-32768) - 1).value(), 32767);
  EXPECT_EQ((Int16(20000) + Int16(20000)).value(), 40000 - 65536);
  EXPECT_EQ((Int16(32767) + 1) % 8, 0);  // the remainder keeps the dividend's sign
  // 32769 wraps to -32767, which is -4095 * 8 - 7.
  EXPECT_EQ((Int16(32767) + 2) % 8, -7);
}

TEST(Int16, StoringARealRoundsHalvesToEven) {
  struct Case {
    double real;
    int stored;
  };
  // Only an exact half goes to the even neighbour: 2.5 gives 2 but 2.5001 gives 3. The last two
  // reals lie outside the range until they are rounded, so the range has to be checked after
  // rounding.
  for (const Case c : {Case{2.5, 2}, Case{3.5, 4}, Case{-2.5, -2}, Case{2.4999, 2}, Case{2.5001, 3},
                       Case{32767.4, 32767}, Case{-32768.5, -32768}}) {
    EXPECT_EQ(to_int16(c.real).value(), c.stored) << c.real;
  }
}

TEST(Int16, StoringARealOutsideTheRangeStopsInBothForms) {
  for (bool wraps : {false, true}) {
    const Int16SumRule rule(wraps);
    // 32767.5 is a half and goes to the even 32768, one too many; -32768.51 goes to -32769. NaN
    // compares false with both bounds, so a check for "below or above" alone would let it through.
    for (double real : {32767.5, 32768.0, -32768.51, 1e9, std::nan("")}) {
      EXPECT_EQ(error_of([=] { to_int16(real); }), "Overflow") << real;
    }
    // Wrapping is for sums: making an Int16 from 40000 is an error under either rule.
    EXPECT_EQ(error_of([] { Int16(40000); }), "Overflow");
  }
}

TEST(Arrays, BoundsAndSizeAreChecked) {
  EXPECT_EQ(error_of([] { Array<float>(0, -1); }), "Subscript out of range");
  EXPECT_EQ(error_of([] { Array<float>(0, 16384); }), "Subscript out of range");  // 65540 bytes
  EXPECT_EQ(error_of([] { Array<float>(0, 16383); }), "");                        // 65536 bytes
  EXPECT_EQ(error_of([] { Array<Int16>(0, 32767); }), "");
  EXPECT_EQ(error_of([] { Grid<Int16>(180, 180); }), "");  // 65522 bytes
  EXPECT_EQ(error_of([] { Grid<float>(127, 127); }), "");
  // 128 * 129 entries of 4 bytes are 66048 bytes; the 128 * 128 above are exactly 65536.
  EXPECT_EQ(error_of([] { Grid<float>(127, 128); }), "Subscript out of range");
  EXPECT_EQ(error_of([] { Grid<float>(-1, 3); }), "Subscript out of range");
}

TEST(Arrays, StartAtZeroAndRefuseEntriesOutsideTheirBounds) {
  Array<float> a(0, 3);
  Grid<float> g(2, 4);
  for (int i = 0; i <= 3; ++i) EXPECT_EQ(a[i], 0.0f);
  g(2, 4) = 7;
  EXPECT_EQ(g(2, 4), 7.0f);
  EXPECT_EQ(g(1, 4), 0.0f);
  EXPECT_TRUE(g.contains(0, 0));
  EXPECT_FALSE(g.contains(3, 0));
  EXPECT_FALSE(g.contains(0, 5));
  EXPECT_FALSE(g.contains(-1, 2));
  EXPECT_EQ(error_of([&] { a[4]; }), "Subscript out of range");
  EXPECT_EQ(error_of([&] { a[-1]; }), "Subscript out of range");
  EXPECT_EQ(error_of([&] { g(3, 0); }), "Subscript out of range");
  EXPECT_EQ(error_of([&] { g(0, -1); }), "Subscript out of range");
}

// Where the run-time error that `f` stops with happened, or "(none thrown)".
std::string where_of(const std::function<void()>& f) {
  try {
    f();
  } catch (const RunTimeError& e) {
    // The Operations inside `f` are already destroyed here, so the error must have kept the name
    // from when it was thrown.
    return e.where;
  }
  return "(none thrown)";
}

TEST(Operation, NamesWhereAnErrorHappened) {
  EXPECT_EQ(where_of([] {
              const Operation outer("launch");
              { const Operation inner("stick"); }
              run_time_error("Overflow");
            }),
            "launch");
  EXPECT_EQ(where_of([] {
              const Operation outer("launch");
              const Operation inner("stick");
              run_time_error("Overflow");
            }),
            "stick");
  // With no Operation open the place is empty, which "(none thrown)" keeps apart from no error at
  // all.
  EXPECT_EQ(where_of([] { run_time_error("Overflow"); }), "");
}
}  // namespace
