// An executable in its window: CMake names it and links the catalog of its one program.
#include "hosts/catalog/catalog.h"
#include "run_in_window.h"

int main() {
  return run_in_window(*find_executable(EXECUTABLE_NAME));
}
