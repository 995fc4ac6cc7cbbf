#pragma once
#include <memory>
#include <string_view>

#include "random.h"
#include "tune.h"

// One form of the console services: the suffix of its executables' names (none for the first;
// the second's is the build's, cmake/programs.cmake) and the four points in which the two forms
// differ.
struct Form {
  std::string_view suffix;
  // The four points:
  int (*box_colour)(int colour);  // the colour drawn for a fill_box colour other than -1
  bool int16_sums_wrap;
  NoteTable notes;
  std::unique_ptr<RandomGenerator> (*make_generator)();
};

extern const Form first_form;
extern const Form second_form;
