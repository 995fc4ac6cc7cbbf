#pragma once
#include <string>
#include <string_view>

#include "frame/form.h"
#include "frame/run_program.h"

// Runs a program in a window titled `executable`. Returns the exit status: 0 when the program
// ends, 1 (with one line on stderr) when no window can be opened.
int run_in_window(const std::string& executable, std::string_view program_name, Program program,
                  const Form& form);
