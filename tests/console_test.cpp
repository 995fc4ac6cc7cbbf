/*
 * Runs murvane with one scripted key, x, and expects status 0 and a trace that ends in
 * end_program.
 */
#include <gtest/gtest.h>

#include "traced_run.h"

TEST(Smoke, MurvaneEnds) {
  const TracedRun run = run_traced("murvane", options_of({"--keys", "x"}));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.lines.back(), "end_program");
}
