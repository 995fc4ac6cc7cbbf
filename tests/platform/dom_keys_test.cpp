// The keys of the browser's key events: the same keys and codes as the key scripts name (and
// the window types), from the events' `key` and whether Ctrl is held.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "libraries/replay/key_script.h"
#include "platform/web/dom_keys.h"

namespace {
// Gives the first key of a script, which must therefore hold at least one stroke.
Key scripted(std::string_view script) {
  return parse_key_script(script).front().key;
}
}  // namespace

TEST(DomKeys, GiveTheKeysOfTheKeyScripts) {
  // Pairs of the browser's name and the script's. Only the opening brace differs among the plain
  // characters, since a script doubles it to tell it from the start of a name.
  const std::pair<std::string_view, std::string_view> keys[] = {
      {"Enter", "{enter}"},
      {"Escape", "{esc}"},
      {"Tab", "{tab}"},
      {"Backspace", "{backspace}"},
      {"ArrowUp", "{up}"},
      {"ArrowDown", "{down}"},
      {"ArrowLeft", "{left}"},
      {"ArrowRight", "{right}"},
      {"Home", "{home}"},
      {"End", "{end}"},
      {"PageUp", "{pgup}"},
      {"PageDown", "{pgdn}"},
      {"Insert", "{ins}"},
      {"Delete", "{del}"},
      {"F1", "{f1}"},
      {"F2", "{f2}"},
      {"F3", "{f3}"},
      {"F4", "{f4}"},
      {"F5", "{f5}"},
      {"F6", "{f6}"},
      {"F7", "{f7}"},
      {"F8", "{f8}"},
      {"F9", "{f9}"},
      {"F10", "{f10}"},
      {"F11", "{f11}"},
      {"F12", "{f12}"},
      {"a", "a"},
      {"Z", "Z"},
      {" ", " "},
      {"~", "~"},
      {"{", "{{"},
      {"0", "0"},
  };
  for (const auto& [dom, script] : keys) {
    EXPECT_EQ(key_of_dom(dom, false), scripted(script)) << dom;
  }
}

// The code is the letter's place in the alphabet, whatever its case: c gives 3 and Z gives 26.
// Other keys come out as they do without Ctrl.
TEST(DomKeys, CtrlWithALetterGivesItsControlCode) {
  EXPECT_EQ(key_of_dom("a", true), Key(1, 1));
  EXPECT_EQ(key_of_dom("Z", true), Key(1, 26));
  EXPECT_EQ(key_of_dom("c", true), Key(1, 3));
  EXPECT_EQ(key_of_dom("5", true), Key(1, '5'));  // Ctrl changes only letters
  EXPECT_EQ(key_of_dom("Enter", true), Key(1, enter_key));
}

// Names that are not in the table must give the empty key, not be typed out as text. F0 and F13
// lie just outside F1 to F12, and é is a single character but not an ASCII one.
TEST(DomKeys, ModifiersAndKeysWithoutACodeTypeNothing) {
  for (const std::string_view dom :
       {"Shift", "Control", "Alt", "Meta", "AltGraph", "CapsLock", "NumLock", "ScrollLock", "Dead",
        "Unidentified", "é", "F13", "F0", "ContextMenu", ""}) {
    EXPECT_EQ(key_of_dom(dom, false), Key{}) << dom;
  }
}
