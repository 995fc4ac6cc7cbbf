// The headless runner's inputs and its trace format.
#include <gtest/gtest.h>

#include "hosts/headless/headless_options.h"
#include "hosts/headless/random_values.h"
#include "hosts/headless/trace.h"
#include "libraries/replay/key_script.h"
#include "tests/traced_run.h"

namespace {
// Quotes and backslashes get a backslash; bytes outside printable ASCII become \x and two
// lower-case hex digits. Space and ~ are the ends of the printable range and stay as they are,
// while 0x7f, just past ~, is escaped. The text with a zero byte is built with its length, as it
// would otherwise end at that byte.
TEST(TraceFormat, TextsAreQuotedWithEscapes) {
  struct Case {
    std::string text;
    const char* written;
  };
  for (const Case& c :
       {Case{"", "\"\""}, Case{"Press a key", "\"Press a key\""},
        Case{"a\"b\\c", "\"a\\\"b\\\\c\""}, Case{"\x82", "\"\\x82\""},
        Case{std::string("\0H", 2), "\"\\x00H\""}, Case{"\r\x7f~ ", "\"\\x0d\\x7f~ \""}}) {
    EXPECT_EQ(quote_text(c.text), c.written);
  }
}

// 0x1p-24f and 1 - 0x1p-24f are the smallest step above 0 and the largest single below 1 on the
// grid of 2^-24.
TEST(TraceFormat, RealsAreShortestThatReadBackTheSameSingle) {
  struct Case {
    float value;
    const char* written;
  };
  for (const Case& c :
       {Case{316, "316"}, Case{-4, "-4"}, Case{0.5f, "0.5"}, Case{640.0f / 180, "3.5555556"},
        Case{0.1f, "0.1"}, Case{0x1p-24f, "5.9604645e-08"}, Case{1 - 0x1p-24f, "0.99999994"}}) {
    EXPECT_EQ(real_text(c.value), c.written);
    // Checks the digits by value as well: eight of them, as in 3.5555556, must still give back the
    // same single.
    EXPECT_EQ(std::stof(real_text(c.value)), c.value);
  }
}

TEST(KeyScript, NamesKeysAndModifiers) {
  const auto s = parse_key_script("a{enter}{{}{esc}{tab}{backspace}{f1}{f10}{f12}{up}{del}{shift}");
  // F1 to F10 have consecutive codes, 59 to 68, but F12 has 134, so one offset cannot serve all
  // function keys. A modifier is a stroke of its own with an empty key.
  const std::vector<Key> keys{"a",
                              "\r",
                              "{",
                              "}",
                              "\x1b",
                              "\t",
                              "\b",
                              extended_key(59),
                              extended_key(68),
                              extended_key(134),
                              extended_key(72),
                              extended_key(83),
                              ""};
  // Has to stop the test on a mismatch, because the loop below indexes `s` by the size of `keys`.
  ASSERT_EQ(s.size(), keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(s[i].key, keys[i]) << i;
}

// Names must match exactly: lower case, no leading zero, and function keys from f1 to f12 only. An
// open brace without its end is an error, not a literal brace.
TEST(KeyScript, RefusesUnknownNamesAndAnUnclosedBrace) {
  for (const char* bad : {"{", "ab{enter", "{f0}", "{f13}", "{F1}", "{}", "{return}", "{f01}"}) {
    EXPECT_THROW(parse_key_script(bad), std::invalid_argument) << bad;
  }
}

TEST(HeadlessOptions, ReadsEveryFlag) {
  const auto o =
      parse_headless_options({"ostrel-2", "--seed", "42", "--keys", "x{enter}", "--press", "7:ab",
                              "--press", "9:{up}", "--trace", "-", "--png", "p.png", "--max-ops",
                              "100", "--gif", "r.gif", "--gif-speed", "2.5"});
  EXPECT_EQ(o.name, "ostrel-2");
  EXPECT_EQ(o.seed, 42u);
  // A name in braces counts as one stroke, so x{enter} makes two.
  EXPECT_EQ(o.keys.size(), 2u);
  // Each --press adds an entry, kept in the order given; the number before the colon goes to
  // `before` and the rest is read as a key script.
  ASSERT_EQ(o.presses.size(), 2u);
  EXPECT_EQ(o.presses[0].before, 7);
  EXPECT_EQ(o.presses[0].strokes.size(), 2u);
  EXPECT_EQ(o.presses[1].strokes[0].key, extended_key(scan::up));
  EXPECT_EQ(o.trace, "-");
  EXPECT_EQ(o.png, "p.png");
  EXPECT_EQ(o.max_ops, 100);
  EXPECT_EQ(o.gif, "r.gif");
  EXPECT_EQ(o.gif_speed, 2.5);
  EXPECT_FALSE(o.help);
  EXPECT_FALSE(o.version);
}

// Parsing must stop at these flags, or --bogus would throw. They also lift the need for an
// executable's name.
TEST(HeadlessOptions, HelpAndVersionWinOverWhatFollows) {
  for (const char* flag : {"--help", "-h"}) {
    EXPECT_TRUE(parse_headless_options({"murvane", flag, "--bogus"}).help) << flag;
    EXPECT_TRUE(parse_headless_options({flag}).help) << flag;
  }
  EXPECT_TRUE(parse_headless_options({"murvane", "--version", "--bogus"}).version);
  EXPECT_TRUE(parse_headless_options({"--version"}).version);
  EXPECT_FALSE(parse_headless_options({"--version"}).help);
}

TEST(HeadlessOptions, RefusesBadUsage) {
  // A name is required, and only one. 4294967296 is 2^32, one more than a 32-bit seed can hold. A
  // press position starts at 1, so 0:a is refused. Key scripts and the --random file are read
  // during parsing, so their errors surface here and not in the run. --gif-speed is refused
  // without --gif.
  const std::vector<std::vector<std::string>> bad{{},
                                                  {"--seed", "1"},
                                                  {"murvane", "daskir"},
                                                  {"murvane", "--seed"},
                                                  {"murvane", "--seed", "-1"},
                                                  {"murvane", "--seed", "12x"},
                                                  {"murvane", "--seed", "4294967296"},
                                                  {"murvane", "--max-ops", "many"},
                                                  {"murvane", "--press", "7"},
                                                  {"murvane", "--press", "0:a"},
                                                  {"murvane", "--press", "x:a"},
                                                  {"murvane", "--keys", "{nope}"},
                                                  {"murvane", "--random", "/nonexistent/values"},
                                                  {"murvane", "--colour", "3"},
                                                  {"murvane", "--gif-speed", "0"},
                                                  {"murvane", "--gif", "r.gif", "--gif-speed", "x"},
                                                  {"murvane", "--gif-speed", "2"}};
  for (const auto& args : bad) {
    EXPECT_THROW(parse_headless_options(args), std::invalid_argument)
        << ::testing::PrintToString(args);
  }
}

TEST(RandomValues, OneRealALineFromZeroUpToOne) {
  // Blank lines are skipped, a carriage return before the line end is dropped, and the last line
  // needs no line end.
  const auto v = parse_random_values("0\n0.25\r\n\n0.99999994\n0.5");
  EXPECT_EQ(v, (std::deque<float>{0, 0.25f, 0.99999994f, 0.5f}));
  // The range excludes 1 itself. One bad line refuses the whole text, even after a good one, and
  // spaces are not trimmed.
  for (const char* bad : {"1\n", "-0.1\n", "0.5 0.5\n", "x\n", "0.5\n.\n", "nan\n", " 0.5\n"}) {
    EXPECT_THROW(parse_random_values(bad), std::invalid_argument) << bad;
  }
}

// With no keys scripted, the run stops at the title's key wait with status 3. The operation it
// could not finish is traced as a last line starting with blocked, so the tune before it is the
// second line from the end.
TEST(HeadlessRun, EndsBlockedWhenNoScriptGivesTheKey) {
  const TracedRun run = run_traced("murvane");
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.lines.back(), "blocked wait_key");
  EXPECT_EQ(run.lines[run.lines.size() - 2], "play_tune \"o4l24d\"");
}

// The limit of 3 lets exactly three operations through, open_screen included; the limit line that
// follows is not counted as one.
TEST(HeadlessRun, StopsAfterMaxOps) {
  const TracedRun run = run_traced("murvane", options_of({"--max-ops", "3"}));
  EXPECT_EQ(run.status, 4);
  EXPECT_EQ(run.lines,
            (std::vector<std::string>{"open_screen", "print_line \"Trage-Groei Fractal Murvane\"",
                                      "print_line \"Slow growth fractal\"", "limit"}));
}

TEST(HeadlessRun, TheSeedChoosesTheClusterAndRepeatsIt) {
  // The key x gets the run past the title's wait, and the cap of 3000 operations ends it early.
  // Two separate runs with seed 1 must agree line for line, so nothing may carry over from one run
  // to the next.
  const auto a =
      run_traced("murvane", options_of({"--keys", "x", "--seed", "1", "--max-ops", "3000"}));
  const auto b =
      run_traced("murvane", options_of({"--keys", "x", "--seed", "1", "--max-ops", "3000"}));
  const auto c =
      run_traced("murvane", options_of({"--keys", "x", "--seed", "2", "--max-ops", "3000"}));
  EXPECT_EQ(a.lines, b.lines);
  // The two seeds have to part within those 3000 operations.
  EXPECT_NE(a.lines, c.lines);
}
}  // namespace

namespace {
// An empty file is valid and leaves no scripted values. A folder has to be told apart from it: on
// Linux, opening one for reading can succeed and only the read fails, so checking the opening
// alone would not be enough.
TEST(RandomValues, AnEmptyFileScriptsNothingAndAFolderCannotBeRead) {
  const std::string empty = random_file({});
  EXPECT_TRUE(options_of({"--random", empty}).randoms.empty());
  EXPECT_THROW(options_of({"--random", ::testing::TempDir()}), std::invalid_argument);
}
}  // namespace
