#include "run_program.h"

int run_program(Console& console, std::string_view name, Program program) {
  try {
    try {
      program(console);
    } catch (const RunTimeError& error) {
      // The report's key ends the program as end_program does, yet the run failed. A signal
      // during the report still says so.
      try {
        console.report_error(error, name);
        console.end_program();
      } catch (const ProgramEnd& end) {
        return end.status == status_ended ? status_run_time_error : end.status;
      }
    }
  } catch (const ProgramEnd& end) {
    return end.status;
  }
  return status_ended;
}
