#pragma once

// The exit statuses of a program's run, wherever it runs.
inline constexpr int status_ended = 0;           // it ended, or the user closed its window
inline constexpr int status_run_time_error = 1;  // it stopped with a run-time error report
inline constexpr int status_usage = 2;           // the host refused its arguments: no run
// A run ended by signal N ends with 128 + N, as a shell reports a command killed by it.
inline constexpr int status_of_signal(int signal) {
  return 128 + signal;
}

// Thrown when the program ends: by the console's end_program, or by a platform whose window the
// user closed (status_ended) or that a signal stopped.
struct ProgramEnd {
  int status = status_ended;
};
