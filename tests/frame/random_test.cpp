// The two random generators against their reference algorithms: the first values for a few
// seeds, as the whole k of each value k / 2^24, that is the top 24 bits of each output.
//
// SplitMix64 is Vigna's splitmix64.c with the seed as its state; seed 1234567 gives the widely
// published outputs 6457827717110365317, 3203168211198807973, 9817491932198370423, ...
// PCG32 is O'Neill's pcg32 (pcg_basic.c) seeded by pcg32_srandom_r(seed, 721347520444481703),
// the pcg library's default stream (increment 1442695040888963407).
// The tables were computed by a separate implementation of both references, which gives the
// published outputs of pcg32_srandom_r(42, 54) (0xa15c02b7, 0x7b47f409, ...) and those above.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "frame/random.h"

namespace {
struct KnownAnswer {
  std::uint32_t seed;
  std::array<std::uint32_t, 4> first;  // k of the first four values k / 2^24
};

// One generator seeded anew for each seed in turn, so that seeding must forget the past.
void expect_known_answers(RandomGenerator& generator, const std::vector<KnownAnswer>& table) {
  for (const auto& [seed, first] : table) {
    generator.seed(seed);
    std::array<std::uint32_t, 4> drawn;
    for (auto& k : drawn) k = static_cast<std::uint32_t>(generator.next() * 0x1p24f);
    EXPECT_EQ(drawn, first) << "seed " << seed;
  }
}

TEST(RandomGenerator, SplitMix64GivesTheReferenceOutputs) {
  expect_known_answers(*make_splitmix_generator(),
                       {{0, {0xe220a8, 0x6e789e, 0x06c45d, 0xf88bb8}},
                        {1, {0x910a2d, 0xbeeb8d, 0xf893a2, 0x71c186}},
                        {1234567, {0x599ed0, 0x2c73f0, 0x883ebc, 0x3fbef7}},
                        {8639999, {0x8e86bb, 0x61d253, 0x16af41, 0xa5d4ed}},
                        {4294967295, {0x73b13b, 0x612043, 0xee4ac9, 0x12f4ee}}});
}

TEST(RandomGenerator, Pcg32GivesTheReferenceOutputs) {
  expect_known_answers(*make_pcg_generator(),
                       {{0, {0xe823a2, 0x7a7ecb, 0x89fd6c, 0xae646a}},
                        {1, {0x54352d, 0x6ac202, 0x0768dd, 0x75560a}},
                        {42, {0xc2f57b, 0x6b07c4, 0x72b7b2, 0x442153}},
                        {8639999, {0xc38182, 0x838a8a, 0x772101, 0xc258e4}},
                        {4294967295, {0x64c7a8, 0x461340, 0x23dd6c, 0x56bb94}}});
}
}  // namespace
