// An executable in its window: CMake names it, its one line and its window's class (its menu
// entry's), and links the catalog of its one program and the program's icon.
#include "host_arguments.h"
#include "libraries/catalog/catalog.h"
#include "run_in_window.h"

extern const WindowIcon program_icon;

int main(int argc, char** argv) {
  if (const auto answered =
          answer_arguments({argv + 1, argv + argc}, EXECUTABLE_NAME, PROGRAM_LINE)) {
    return *answered;
  }
  return run_in_window(*find_executable(EXECUTABLE_NAME),
                       {EXECUTABLE_NAME, WINDOW_CLASS, program_icon});
}
