#pragma once
#include <string>
#include <string_view>

#include "frame/form.h"
#include "frame/run_program.h"
#include "window_icon.h"

// Runs a program in a window known by `identity` (titled with the executable's name). Returns the
// exit status: 0 when the program ends, 1 (with one line on stderr) when no window can be opened.
int run_in_window(const WindowIdentity& identity, std::string_view program_name, Program program,
                  const Form& form);
