// The executable of one program linked against one form of the console services; CMake names
// the program and the form.
#include PROGRAM_HEADER
#include "frame/window/run_in_window.h"

int main() {
  return run_in_window(EXECUTABLE_NAME, PROGRAM_NAME, PROGRAM_FUNCTION, PROGRAM_FORM);
}
