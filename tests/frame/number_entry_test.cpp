// Typed numbers: which entries are one number, and how prompt_number reads them.
#include <gtest/gtest.h>

#include <cfloat>
#include <optional>
#include <string>

#include "frame/console_services.h"
#include "frame/number_entry.h"
#include "libraries/replay/key_script.h"
#include "platform/memory/headless_platform.h"
#include "tests/case_name.h"
#include "tests/traced_run.h"

namespace {
struct EntryCase {
  const char* entry;
  std::optional<float> value;  // none: refused
};

class ParseNumberEntry : public ::testing::TestWithParam<EntryCase> {};

TEST_P(ParseNumberEntry, AcceptsExactlyOneNumber) {
  const EntryCase c = GetParam();
  EXPECT_EQ(parse_number_entry(c.entry), c.value) << '"' << c.entry << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Accepted, ParseNumberEntry,
    ::testing::Values(EntryCase{"", 0.0f}, EntryCase{"   ", 0.0f}, EntryCase{"10", 10.0f},
                      EntryCase{"  7.5  ", 7.5f}, EntryCase{"-3", -3.0f}, EntryCase{"+.5", 0.5f},
                      EntryCase{"5.", 5.0f}, EntryCase{"0.1", 0.1f}, EntryCase{"1e3", 1000.0f},
                      EntryCase{"1E+2", 100.0f}, EntryCase{"2.5d-1", 0.25f},
                      EntryCase{"-1D2", -100.0f}, EntryCase{"007", 7.0f},
                      EntryCase{"3.4028235e38", FLT_MAX}, EntryCase{"1e-50", 0.0f}),
    NamedBy<&EntryCase::entry>{});

INSTANTIATE_TEST_SUITE_P(
    Refused, ParseNumberEntry,
    ::testing::Values(EntryCase{"1 2", {}}, EntryCase{"1,5", {}}, EntryCase{"12abc", {}},
                      EntryCase{"abc", {}}, EntryCase{"+", {}}, EntryCase{"-", {}},
                      EntryCase{".", {}}, EntryCase{"-.", {}}, EntryCase{"- 5", {}},
                      EntryCase{"--1", {}}, EntryCase{"1.2.3", {}}, EntryCase{"e5", {}},
                      EntryCase{"1e", {}}, EntryCase{"1e+", {}}, EntryCase{"1e2.5", {}},
                      EntryCase{"0x10", {}}, EntryCase{"3.4028236e38", {}}, EntryCase{"-1e39", {}}),
    NamedBy<&EntryCase::entry>{});

// prompt_number over the in-memory screen, typing in colour 10; `script` gives the keys that go
// down while it waits.
struct Typing {
  explicit Typing(std::string_view script)
      : platform(parse_key_script(script), 0), console(first_form, platform) {
    console.open_screen();
    console.set_text_colour(10);
  }

  NumberEntry enter() { return console.prompt_number("Size? "); }

  // Whether text row `row` shows exactly `text` from column 1, in colour 10.
  bool row_shows(int row, std::string_view text) const {
    return shows_text(console.screen(), row, text, 10, text_columns);
  }

  HeadlessPlatform platform;
  ConsoleServices console;
};

struct TypedCase {
  const char* keys;
  const char* text;
  float value;
};

class PromptNumberTyped : public ::testing::TestWithParam<TypedCase> {};

TEST_P(PromptNumberTyped, EchoesAfterThePromptAndEndsOnTheNextRow) {
  const TypedCase c = GetParam();
  Typing t(c.keys);
  const NumberEntry entry = t.enter();
  EXPECT_EQ(entry.text, c.text);
  EXPECT_EQ(entry.value, c.value);
  EXPECT_TRUE(t.row_shows(1, std::string("Size? ") + c.text));
  t.console.print_line("X");
  EXPECT_TRUE(t.row_shows(2, "X"));
}

INSTANTIATE_TEST_SUITE_P(
    Entries, PromptNumberTyped,
    ::testing::Values(TypedCase{"12.5{enter}", "12.5", 12.5f}, TypedCase{"{enter}", "", 0.0f},
                      // Backspace takes back the last character but never the prompt; other
                      // control and extended keys do not edit.
                      TypedCase{"19{backspace}{backspace}{backspace}{left}{tab}{esc}7{enter}", "7",
                                7.0f}),
    NamedBy<&TypedCase::keys>{});

TEST(PromptNumber, ARefusedEntryGetsRedoFromStartOnARowOfItsOwnAndThePromptAgain) {
  Typing t("1,5{enter}2x{enter}-4{enter}");
  const NumberEntry entry = t.enter();
  EXPECT_EQ(entry.text, "-4");
  EXPECT_EQ(entry.value, -4.0f);
  EXPECT_TRUE(t.row_shows(1, "Size? 1,5"));
  EXPECT_TRUE(t.row_shows(2, "Redo from start"));
  EXPECT_TRUE(t.row_shows(3, "Size? 2x"));
  EXPECT_TRUE(t.row_shows(4, "Redo from start"));
  EXPECT_TRUE(t.row_shows(5, "Size? -4"));
}

TEST(PromptNumber, KeysTypedEarlierComeFirst) {
  Typing t("4{enter}");
  t.platform.type(parse_key_script("3"));
  EXPECT_EQ(t.enter().text, "34");
  EXPECT_TRUE(t.platform.keys().empty());
}
}  // namespace
