// The console services as the programs rely on them, over the in-memory screen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "frame/console_services.h"
#include "hosts/headless/trace.h"
#include "libraries/replay/key_script.h"
#include "platform/memory/headless_platform.h"
#include "tests/case_name.h"

namespace {
// A console of one form over the in-memory screen, with a key script for its waits.
struct Rig {
  // An empty script leaves the waits without a key to come: wait_key then throws Blocked, so tests
  // that wait must pass a script.
  explicit Rig(const Form& form = first_form, std::string_view script = "")
      : platform(parse_key_script(script), 1234), console(form, platform) {
    console.open_screen();
  }
  int at(int x, int y) const { return console.screen().at(x, y); }
  // Counts over the whole screen, so a test can also show that nothing was painted elsewhere.
  long count(int colour) const {
    long n = 0;
    for (auto p : console.screen().pixels()) n += p == colour;
    return n;
  }
  // Declared before the console because members are built in this order and the console is
  // constructed from the platform.
  HeadlessPlatform platform;
  ConsoleServices console;
};

struct BoxCase {
  const char* what;
  float x1, y1, x2, y2;
  int left, top, right, bottom;  // the pixels expected filled; left > right for none
};

class FillBox : public ::testing::TestWithParam<BoxCase> {};

// Every pixel is compared, inside and out, so a box one pixel too wide fails as surely as one too
// small. The total follows from the same bounds: 96 to 104 both ways makes 9 x 9 = 81 pixels.
TEST_P(FillBox, FillsExactlyTheRoundedClippedRectangle) {
  const BoxCase c = GetParam();
  Rig rig;
  rig.console.fill_box(c.x1, c.y1, c.x2, c.y2, 5);
  long expected = 0;
  for (int y = 0; y < screen_height; ++y) {
    for (int x = 0; x < screen_width; ++x) {
      const bool inside = x >= c.left && x <= c.right && y >= c.top && y <= c.bottom;
      expected += inside;
      // ASSERT ends the case at the first wrong pixel; EXPECT could report up to 640 x 480 of
      // them.
      ASSERT_EQ(rig.at(x, y), inside ? 5 : 0) << c.what << " at " << x << "," << y;
    }
  }
  EXPECT_EQ(rig.count(5), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FillBox,
    ::testing::Values(
        BoxCase{"9 x 9 around 100,100", 96, 96, 104, 104, 96, 96, 104, 104},
        BoxCase{"corners reversed", 104, 104, 96, 96, 96, 96, 104, 104},
        BoxCase{"halves go to even", 2.5f, 3.5f, 5.5f, 6.5f, 2, 4, 6, 6},
        BoxCase{"just below a half", 2.49f, 0, 2.51f, 0, 2, 0, 3, 0},
        BoxCase{"one pixel", 7, 9, 7, 9, 7, 9, 7, 9},
        BoxCase{"second corner before the first", 30.4f, 40, 29.8f, 40, 30, 40, 30, 40},
        BoxCase{"clipped at the top left", -50, -50, 3, 2, 0, 0, 3, 2},
        BoxCase{"clipped at the bottom right", 636, 476, 700, 900, 636, 476, 639, 479},
        BoxCase{"far off the screen", -1e30f, 10, 1e30f, 10, 0, 10, 639, 10},
        BoxCase{"wholly off the screen", 640, 0, 700, 10, 1, 0, 0, -1},
        BoxCase{"wholly above", 10, -20, 20, -1, 1, 0, 0, -1}),
    NamedBy<&BoxCase::what>{});

struct ColourCase {
  const Form* form;
  int colour;
  int drawn;
};

class BoxColour : public ::testing::TestWithParam<ColourCase> {};

// The background is 7, a colour no case expects, so a box drawn in 0 can be told from a box not
// drawn at all. The text colour is 12 for the cases of colour -1.
TEST_P(BoxColour, FollowsTheFormsRule) {
  const ColourCase c = GetParam();
  Rig rig(*c.form);
  rig.console.set_text_colour(12);
  rig.console.fill_box(0, 0, 639, 479, 7);
  rig.console.fill_box(10, 10, 10, 10, c.colour);
  EXPECT_EQ(rig.at(10, 10), c.drawn);
}

// In both forms -1 means the current text colour. Above 15 they part: the first form holds the
// colour at 15 (16 and 300 both give 15), the second wraps it modulo 16 (17 gives 1, -7 gives 9).
INSTANTIATE_TEST_SUITE_P(
    Forms, BoxColour,
    ::testing::Values(ColourCase{&first_form, -1, 12}, ColourCase{&second_form, -1, 12},
                      ColourCase{&first_form, 3, 3}, ColourCase{&second_form, 3, 3},
                      ColourCase{&first_form, 15, 15}, ColourCase{&first_form, 16, 15},
                      ColourCase{&first_form, 300, 15}, ColourCase{&second_form, 16, 0},
                      ColourCase{&second_form, 17, 1}, ColourCase{&second_form, -7, 9},
                      ColourCase{&second_form, 0, 0}),
    [](const auto& info) {
      // The name is put together from two fields, which NamedBy can't do as it takes one. Colour
      // -7 of the second form becomes "SecondForm_colour_minus7".
      return form_name(*info.param.form) + "_colour_" +
             test_name_of(std::to_string(info.param.colour));
    });

// Text rows are 16 pixels high; a full block character fills its whole cell.
constexpr char block = '\xdb';
// Rows count from 1, so row 2 is y 16 to 31. Just the left and right edges of the first character
// cell are looked at: a row passes on its first character alone, and colour 0 asks whether that
// cell's edges are blank.
bool row_is_filled(const Rig& rig, int row, int colour) {
  for (int y = (row - 1) * 16; y < row * 16; ++y) {
    if (rig.at(0, y) != colour || rig.at(7, y) != colour) return false;
  }
  return true;
}

// The empty first line draws no block but still moves the cursor, so the two blocks land in row 2.
TEST(PrintLine, DrawsFromTheCursorAndMovesToTheNextRow) {
  Rig rig;
  rig.console.set_text_colour(10);
  rig.console.print_line("");
  rig.console.print_line(std::string(2, block));
  EXPECT_FALSE(row_is_filled(rig, 1, 10));
  EXPECT_TRUE(row_is_filled(rig, 2, 10));
  EXPECT_EQ(rig.at(8, 16), 10);  // the second character
  EXPECT_EQ(rig.at(16, 16), 0);  // nothing after it
  rig.console.print_line("A");   // row 3, glyph pixels in colour 10, the rest of the cell 0
  long lit = 0;
  for (int y = 32; y < 48; ++y) {
    for (int x = 0; x < 8; ++x) {
      const int p = rig.at(x, y);
      ASSERT_TRUE(p == 0 || p == 10);
      lit += p == 10;
    }
  }
  // A loose lower bound: it shows that a glyph was drawn without tying the test to the font's
  // exact shape.
  EXPECT_GT(lit, 10);
}

TEST(PrintLine, CellsAreDrawnOpaque) {
  Rig rig;
  rig.console.fill_box(0, 0, 639, 15, 4);
  rig.console.print_line(" ");
  // The space paints its own 8 x 16 cell in 0 over the 4 and leaves the rest of the row alone:
  // 10240 - 128 = 10112 pixels remain.
  EXPECT_EQ(rig.count(4), 640 * 16 - 8 * 16);
}

// Odd rows are printed in 9 and even rows in 11, so a shift by one row shows as a change of
// colour.
TEST(PrintLine, ALineEndOnRow29ScrollsRows1To29AndNeverRow30) {
  Rig rig;
  rig.console.fill_box(0, 464, 639, 479, 6);  // row 30
  for (int row = 1; row <= 29; ++row) {
    rig.console.set_text_colour(row % 2 ? 9 : 11);
    rig.console.print_line(std::string(1, block));
  }
  // The line end of row 29 scrolled once: row 1 lost, row 29 blank, the cursor stays on 29.
  EXPECT_TRUE(row_is_filled(rig, 1, 11));
  // Row 28 now holds what was printed on row 29, an odd row. The next line, in 14, is printed on
  // 29 and scrolls up to 28 in turn, pushing this one to 27.
  EXPECT_TRUE(row_is_filled(rig, 28, 9));
  EXPECT_TRUE(row_is_filled(rig, 29, 0));
  rig.console.set_text_colour(14);
  rig.console.print_line(std::string(1, block));
  EXPECT_TRUE(row_is_filled(rig, 27, 9));
  EXPECT_TRUE(row_is_filled(rig, 28, 14));
  EXPECT_TRUE(row_is_filled(rig, 29, 0));
  for (int y = 464; y < 480; ++y) ASSERT_EQ(rig.at(100, y), 6);
}

// A text of a whole row ends the row without an empty one after it; a longer text wraps after
// column 80 and goes on at column 1 of the next row.
TEST(PrintLine, ATextWrapsAfterColumn80) {
  Rig rig;
  rig.console.set_text_colour(9);
  rig.console.print_line(std::string(80, block));
  rig.console.set_text_colour(11);
  rig.console.print_line(std::string(81, block));
  rig.console.set_text_colour(13);
  rig.console.print_line(std::string(1, block));
  EXPECT_EQ(rig.at(639, 0), 9);
  EXPECT_TRUE(row_is_filled(rig, 2, 11));
  EXPECT_EQ(rig.at(639, 16), 11);
  EXPECT_TRUE(row_is_filled(rig, 3, 11));  // the 81st character
  // The second cell of row 3 is blank: just one character was carried over from the row above.
  EXPECT_EQ(rig.at(8, 32), 0);
  EXPECT_TRUE(row_is_filled(rig, 4, 13));
}

TEST(SetTextColour, RedrawsNothing) {
  Rig rig;
  rig.console.set_text_colour(10);
  rig.console.print_line(std::string(3, block));
  const auto before = rig.console.screen().pixels();
  rig.console.set_text_colour(12);
  EXPECT_EQ(rig.console.screen().pixels(), before);
  rig.console.fill_box(100, 100, 100, 100, -1);  // colour -1 is the new current colour
  EXPECT_EQ(rig.at(100, 100), 12);
}

// An entry can't run past the last column: what is typed beyond it is not taken.
TEST(PromptNumber, TypingStopsAtColumn80) {
  // The 78 question marks fill columns 1 to 78, leaving 79 and 80 for "1" and "2". The "3" and "4"
  // are dropped, and enter still ends the entry.
  Rig rig(first_form, "1234{enter}");
  const NumberEntry entry = rig.console.prompt_number(std::string(78, '?'));
  EXPECT_EQ(entry.text, "12");
  EXPECT_EQ(entry.value, 12.0f);
}

TEST(ClearScreen, BlanksAllAndSendsTheCursorHomeKeepingTheColour) {
  Rig rig;
  rig.console.set_text_colour(13);
  rig.console.print_line("abc");
  // Paints every pixel first, so that the count of 640 x 480 blanks below can come from the
  // clearing alone.
  rig.console.fill_box(0, 0, 639, 479, 2);
  rig.console.clear_screen();
  EXPECT_EQ(rig.count(0), 640 * 480);
  rig.console.print_line(std::string(1, block));
  EXPECT_TRUE(row_is_filled(rig, 1, 13));
}

// A modifier is enough to end the wait but makes no key, so the poll afterwards finds the buffer
// empty.
TEST(Keys, WaitKeyEndsOnAModifierAloneAndQueuesNothing) {
  Rig rig(first_form, "{shift}");
  rig.console.wait_key();
  EXPECT_EQ(rig.console.poll_key(), "");
}

TEST(Keys, AKeyTypedBeforeTheWaitDoesNotEndItAndComesOutFirst) {
  Rig rig(first_form, "b");
  // "a" goes into the buffer at once, while the script's "b" arrives during the wait. The wait
  // ends on "b", which queues up behind "a".
  rig.platform.type(parse_key_script("a"));
  rig.console.wait_key();
  EXPECT_EQ(rig.console.poll_key(), "a");
  EXPECT_EQ(rig.console.poll_key(), "b");
  EXPECT_EQ(rig.console.poll_key(), "");
}

// The "a" is already in the buffer and so can't end the wait. With no script to supply another
// key, the wait throws instead of hanging the test.
TEST(Keys, WaitKeyWithoutAKeyToComeBlocks) {
  Rig rig;
  rig.platform.type(parse_key_script("a"));
  EXPECT_THROW(rig.console.wait_key(), Blocked);
}

TEST(Keys, ReadKeyTakesTheBufferFirstThenWaits) {
  Rig rig(first_form, "{ctrl}{up}");
  rig.platform.type(parse_key_script("q"));
  EXPECT_EQ(rig.console.read_key(), "q");
  EXPECT_EQ(rig.console.read_key(), extended_key(scan::up));  // the modifier yields nothing
}

TEST(Keys, TheBufferHoldsSixteenKeysAndDropsTheRest) {
  Rig rig;
  // Twenty letters are typed, a to t; the first sixteen, a to p, are kept and the later ones are
  // lost, not the oldest.
  rig.platform.type(parse_key_script("abcdefghijklmnopqrst"));
  std::string taken;
  for (Key k = rig.console.poll_key(); !k.empty(); k = rig.console.poll_key()) taken += k;
  EXPECT_EQ(taken, "abcdefghijklmnop");
}

TEST(Tunes, NoteLengthAndOctave) {
  struct Case {
    const Form* form;
    const char* notes;
    double hz;
  };
  // The first form's pitches fit twelve equal semitones to the octave: d lies seven below a, 1760
  // / 2^(7/12) = 1174.7, so 1175. The second form's are simple ratios to its c of 1056: d is 9/8
  // of it, 1188, and e is 5/4, 1320.
  for (const Case& c : {Case{&first_form, "o4l24d", 1175}, Case{&first_form, "o3l24d", 587},
                        Case{&second_form, "o4l24d", 1188}, Case{&second_form, "o3l24d", 594},
                        Case{&first_form, "o4a", 1760}, Case{&second_form, "o4a", 1760},
                        Case{&first_form, "o4C", 1047}, Case{&second_form, "o4c", 1056},
                        Case{&second_form, "o4e", 1320}, Case{&second_form, "o5g", 3168},
                        Case{&second_form, "o0b", 124}, Case{&first_form, "o6b", 7902}}) {
    // A new player for each case, since octave and length would carry over from the one before.
    TunePlayer player(c.form->notes);
    const auto tones = player.tones(c.notes);
    // A note gives two tones: the sound itself, then a silence of 0 Hz that sets it apart from the
    // next.
    ASSERT_EQ(tones.size(), 2u) << c.notes;
    EXPECT_EQ(tones[0].hz, c.hz) << c.notes;
    EXPECT_EQ(tones[1].hz, 0) << c.notes;
  }
}

TEST(Tunes, ANoteOf1OverNSoundsSevenEighthsOf2OverNSeconds) {
  TunePlayer player(first_form.notes);
  const auto tones = player.tones("o4l24d");
  EXPECT_NEAR(tones[0].seconds, 2.0 / 24 * 7 / 8, 1e-12);        // about 73 ms
  EXPECT_NEAR(tones[1].seconds, 2.0 / 24 / 8, 1e-12);            // about 10 ms
  // A second player, because the first one is now set to length 24 and would no longer show the
  // starting values.
  const auto quarter = TunePlayer(first_form.notes).tones("c");  // octave 4, length 1/4
  EXPECT_EQ(quarter[0].hz, 1047);
  EXPECT_NEAR(quarter[0].seconds + quarter[1].seconds, 0.5, 1e-12);
}

TEST(Tunes, OctaveAndLengthCarryOverToTheNextTune) {
  TunePlayer player(first_form.notes);
  // Plays no note, just sets octave 3 and length 8. The checks below read the second "d", tones 2
  // and 3, which together last 2/8 = 0.25 seconds.
  player.tones("o3l8");
  const auto tones = player.tones("dd");
  ASSERT_EQ(tones.size(), 4u);
  EXPECT_EQ(tones[2].hz, 587);
  EXPECT_NEAR(tones[2].seconds + tones[3].seconds, 0.25, 1e-12);
}

TEST(Tunes, AMalformedTuneIsARunTimeError) {
  // Octave 7 is one past the highest played above; the lengths 0, 65 and 100 are out of range; "o"
  // lacks its number; "x" and "h" are no commands or notes, and "h" fails even after valid
  // settings.
  for (const char* bad : {"o7d", "l0d", "l65d", "o", "x", "o4l24h", "l100d"}) {
    TunePlayer player(first_form.notes);
    try {
      player.tones(bad);
      ADD_FAILURE() << bad << " was accepted";
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.message, "Illegal function call") << bad;
    }
  }
}

TEST(Random, EveryValueIsAMultipleOf2ToTheMinus24InTheUnitInterval) {
  for (const Form* form : {&first_form, &second_form}) {
    HeadlessPlatform platform({}, 86399 * 100 + 99);
    ConsoleServices console(*form, platform);
    console.seed_from_clock();
    double sum = 0;
    constexpr int n = 20000;
    for (int i = 0; i < n; ++i) {
      const float v = console.random_unit();
      ASSERT_GE(v, 0.0f);
      ASSERT_LT(v, 1.0f);
      // A float has 24 significant bits and a double 53, so scaling by 2^24 is exact and a whole
      // result proves the multiple.
      const double k = static_cast<double>(v) * (1 << 24);
      ASSERT_EQ(k, std::floor(k));
      sum += v;
    }
    // The mean of 20000 even draws strays by about 0.002, so 0.01 leaves wide room, and the fixed
    // clock makes each run draw the same values.
    EXPECT_NEAR(sum / n, 0.5, 0.01);
  }
}

TEST(Random, TheFormsHaveTheirOwnGeneratorsAndASeedRepeatsItsSequence) {
  // Platform and console are built afresh in each call, so a sequence depends on nothing but the
  // form and the clock value given as seed.
  auto draws = [](const Form& form, std::uint32_t seed) {
    HeadlessPlatform platform({}, seed);
    ConsoleServices console(form, platform);
    console.seed_from_clock();
    std::vector<float> v;
    for (int i = 0; i < 8; ++i) v.push_back(console.random_unit());
    return v;
  };
  EXPECT_EQ(draws(first_form, 5), draws(first_form, 5));
  EXPECT_NE(draws(first_form, 5), draws(first_form, 6));
  EXPECT_NE(draws(first_form, 5), draws(second_form, 5));
}

TEST(Random, ScriptedValuesComeFirst) {
  HeadlessPlatform platform({}, 0);
  ConsoleServices scripted(first_form, platform, {0.25f, 0.75f});
  ConsoleServices plain(first_form, platform);
  EXPECT_EQ(scripted.random_unit(), 0.25f);
  EXPECT_EQ(scripted.random_unit(), 0.75f);
  // Scripted values don't advance the generator: the third draw here equals the very first of a
  // console without a script. Neither console is seeded, so both start from the same state.
  EXPECT_EQ(scripted.random_unit(), plain.random_unit());
}
}  // namespace
