#include "run_program.h"

int run_program(Console& console, std::string_view name, Program program) {
  try {
    try {
      program(console);
    } catch (const RunTimeError& error) {
      console.report_error(error, name);
      console.end_program();
    }
  } catch (const ProgramEnd&) {
  }
  return 0;
}
