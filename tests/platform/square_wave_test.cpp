// The square wave of tones, measured as the sound tests measure what the window plays: the
// stretches of sound, their lengths and pitches, and the level of the wave.
#include "platform/square_wave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "tests/window/tone_measure.h"

namespace {
// A fifth of full volume.
constexpr int level = 6553;

TEST(SquareWave, EachToneIsMeasuredAtItsPitchAndLength) {
  struct Case {
    std::vector<Tone> tones;
    int rate;
    std::vector<MeasuredTone> heard;  // start and length in ms, pitch
  };
  const std::vector<Case> cases = {
      {{{800, 0.2}}, 44100, {{0, 200, 800}}},        // the bell
      {{{1175, 0.0729}}, 44100, {{0, 72.9, 1175}}},  // a note of the title's tune
      {{{1188, 0.0729}}, 48000, {{0, 72.9, 1188}}},  // at another device rate
      {{{1760, 0.05}, {0, 0.01}, {440, 0.1}},
       44100,  // a rest between two notes
       {{0, 50, 1760}, {60, 100, 440}}},
      {{{0, 0.02}, {2000, 0.03}}, 22050, {{20, 30, 2000}}},  // a rest first
  };
  for (const Case& c : cases) {
    const auto samples = square_wave(c.tones, c.rate);
    const auto heard = measure_tones(samples, c.rate);
    ASSERT_EQ(heard.size(), c.heard.size()) << "tones at " << c.rate;
    const double sample_ms = 1000.0 / c.rate;
    for (std::size_t i = 0; i < heard.size(); ++i) {
      EXPECT_NEAR(heard[i].start_ms, c.heard[i].start_ms, sample_ms) << "tone " << i;
      EXPECT_NEAR(heard[i].length_ms, c.heard[i].length_ms, sample_ms) << "tone " << i;
      EXPECT_NEAR(heard[i].hz, c.heard[i].hz, c.heard[i].hz / 200) << "tone " << i;
    }
  }
}

TEST(SquareWave, LastsAsLongAsItsTonesTogether) {
  const std::vector<Tone> tune = {{1175, 0.0729}, {0, 0.0104}, {1319, 0.0729}, {0, 0.0104}};
  for (const int rate : {22050, 44100, 48000}) {
    EXPECT_NEAR(static_cast<double>(square_wave(tune, rate).size()), seconds_of(tune) * rate, 2)
        << "at " << rate;
  }
}

TEST(SquareWave, SwingsAtAFifthOfFullVolumeAndRestsAtZero) {
  const auto samples = square_wave(std::vector<Tone>{{800, 0.01}, {0, 0.01}}, 44100);
  ASSERT_EQ(samples.size(), 882u);
  const auto sounding = std::span(samples).first(441);
  EXPECT_TRUE(std::all_of(sounding.begin(), sounding.end(),
                          [](std::int16_t s) { return std::abs(s) == level; }));
  EXPECT_EQ(*std::max_element(sounding.begin(), sounding.end()), level);
  EXPECT_EQ(*std::min_element(sounding.begin(), sounding.end()), -level);
  const auto rest = std::span(samples).last(441);
  EXPECT_TRUE(std::all_of(rest.begin(), rest.end(), [](std::int16_t s) { return s == 0; }));
}
}  // namespace
