#pragma once
#include <initializer_list>
#include <string_view>

#include "console.h"

// A program's row of the title screen.
struct Title {
  std::initializer_list<std::string_view> banner;
  std::string_view tune;
  bool takes_key;  // take the key that ended the wait and set colour 12
};

inline constexpr std::string_view credits_line = "Fractals: a collection of five growth programs";
inline constexpr std::string_view key_prompt = "     -> Toets/Key...";

// A banner line of n asterisks (n up to 80).
constexpr std::string_view asterisks(int n) {
  constexpr std::string_view eighty_stars =
      "********************************************************************************";
  return eighty_stars.substr(0, n);
}

// Opens the screen, prints banner, credits and key prompt, plays the tune, waits for a key and
// clears the screen.
void title_sequence(Console& console, const Title& title);
