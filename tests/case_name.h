#pragma once
// Names for the cases of parameterised tests, so that each test's name says which case it runs
// rather than its index:
//   INSTANTIATE_TEST_SUITE_P(Cases, Suite, ::testing::Values(...), NamedBy<&Case::what>{});
#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#include "frame/form.h"

// `text` as a test name, which holds only letters, digits and '_': the signs and marks of
// numbers are spelled out ("-0.5" is "minus0point5"), any other character is '_', and "" is
// "empty".
inline std::string test_name_of(std::string_view text) {
  if (text.empty()) return "empty";
  std::string name;
  for (const char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      name += c;
    } else if (c == '-') {
      name += "minus";
    } else if (c == '+') {
      name += "plus";
    } else if (c == '.') {
      name += "point";
    } else if (c == ',') {
      name += "comma";
    } else {
      name += '_';
    }
  }
  return name;
}

inline std::string form_name(const Form& form) {
  return &form == &second_form ? "SecondForm" : "FirstForm";
}

// The form that an executable's name asks for ("growth-2": SecondForm).
inline std::string form_name_of(std::string_view executable) {
  return form_name(executable.ends_with(second_form.suffix) ? second_form : first_form);
}

// Names each case by `name_of` its `field`, or of the case itself for `nullptr`.
template <auto field, std::string (*name_of)(std::string_view) = test_name_of>
struct NamedBy {
  template <class Case>
  std::string operator()(const testing::TestParamInfo<Case>& info) const {
    if constexpr (std::is_same_v<decltype(field), std::nullptr_t>) {
      return name_of(info.param);
    } else {
      return name_of(info.param.*field);
    }
  }
};

// Names cases that are executables' names by their form.
using NamedByForm = NamedBy<nullptr, form_name_of>;
