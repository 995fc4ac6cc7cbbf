// An executable in its window: CMake names it and its window's class (its menu entry's), and
// links the catalog of its one program and the program's icon.
#include "hosts/catalog/catalog.h"
#include "run_in_window.h"

extern const WindowIcon program_icon;

int main() {
  return run_in_window(*find_executable(EXECUTABLE_NAME),
                       {EXECUTABLE_NAME, WINDOW_CLASS, program_icon});
}
