#pragma once
#include <cstdint>
#include <memory>

// A source of uniform reals k / 2^24 for whole k in 0..2^24 - 1.
class RandomGenerator {
 public:
  virtual ~RandomGenerator() = default;
  virtual void seed(std::uint32_t seed) = 0;
  virtual float next() = 0;

 protected:
  static float unit_from_top_bits(std::uint64_t bits) {
    return static_cast<float>(bits >> 40) * 0x1p-24f;
  }
};

std::unique_ptr<RandomGenerator> make_splitmix_generator();
std::unique_ptr<RandomGenerator> make_pcg_generator();
