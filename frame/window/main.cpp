// The executable of one program linked against one form of the console services; CMake names
// the program, the form and the window's class (its menu entry's), and links the program's icon.
#include PROGRAM_HEADER
#include "frame/window/run_in_window.h"

extern const WindowIcon program_icon;

int main() {
  return run_in_window({EXECUTABLE_NAME, WINDOW_CLASS, program_icon}, PROGRAM_NAME,
                       PROGRAM_FUNCTION, PROGRAM_FORM);
}
