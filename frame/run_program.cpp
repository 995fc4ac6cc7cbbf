#include "run_program.h"

#include "int16.h"

int run_program(Console& console, const Form& form, std::string_view name, Program program) {
  const Int16SumRule sums(form.int16_sums_wrap);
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
