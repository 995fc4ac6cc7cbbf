#pragma once
#include <string_view>

#include "console.h"
#include "form.h"

// A program: its whole run, from the title screen to end_program.
using Program = void (*)(Console&);

// Runs `program` on `console` under `form`'s rule for 16-bit sums. A run-time error is
// reported and ends the program. Returns the exit status.
int run_program(Console& console, const Form& form, std::string_view name, Program program);
