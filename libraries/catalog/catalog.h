#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "frame/form.h"
#include "frame/run_program.h"

// An executable: a program linked against one form of the console services.
struct Executable {
  std::string_view program_name;
  Program program;
  const Form* form;

  // "murvane", "murvane-2": the program's name and the form's suffix.
  std::string name() const { return std::string(program_name) + std::string(form->suffix); }
};

// The executable of a name such as "murvane" or "murvane-2".
std::optional<Executable> find_executable(std::string_view name);

// The names of every executable, both forms of each program: "murvane, murvane-2, ostrel, ...".
std::string executable_names();
