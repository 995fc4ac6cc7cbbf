#pragma once
#include <string_view>

#include "console.h"

// A program: its whole run, from the title screen to end_program.
using Program = void (*)(Console&);

// Runs `program` on `console`. A run-time error is reported and ends the program. Returns the
// exit status (platform/program_end.h): status_ended, status_run_time_error after a report's
// key, or the status of the end that the platform threw.
int run_program(Console& console, std::string_view name, Program program);
