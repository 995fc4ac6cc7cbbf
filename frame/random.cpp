/*
 * Two generators behind one interface, each turning the top 24 bits of a 64-bit word into a real
 * in [0, 1); equal seeds give equal sequences.
 */
#include "random.h"

namespace {
// SplitMix64: a Weyl sequence through a strong 64-bit mixer.
class SplitMix : public RandomGenerator {
 public:
  void seed(std::uint32_t seed) override { state_ = seed; }
  float next() override {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return unit_from_top_bits(z ^ (z >> 31));
  }

 private:
  std::uint64_t state_ = 0;
};

// PCG32 (XSH RR): a 64-bit linear congruential state with a permuted 32-bit output.
class Pcg : public RandomGenerator {
 public:
  // Without this the state would start at 0 and the first value would be 0.
  Pcg() { seed(0); }
  void seed(std::uint32_t seed) override {
    state_ = 0;
    step();
    state_ += seed;
    step();
  }
  float next() override {
    const std::uint64_t old = state_;
    step();
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18) ^ old) >> 27);
    const auto rot = static_cast<std::uint32_t>(old >> 59);
    // Rotates right by rot; the & 31 turns a left shift of 32, undefined for 32 bits, into 0 when
    // rot is 0.
    const std::uint32_t out = (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
    // Moved to the upper half because unit_from_top_bits reads bits 40 to 63; the output's low 8
    // bits are dropped.
    return unit_from_top_bits(static_cast<std::uint64_t>(out) << 32);
  }

 private:
  void step() { state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL; }
  std::uint64_t state_ = 0;
};
}  // namespace

std::unique_ptr<RandomGenerator> make_splitmix_generator() {
  return std::make_unique<SplitMix>();
}

std::unique_ptr<RandomGenerator> make_pcg_generator() {
  return std::make_unique<Pcg>();
}
