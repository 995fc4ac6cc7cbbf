/*
 * Opens the window, then runs the program on console services built over it.
 */
#include "run_in_window.h"

#include <iostream>
#include <memory>
#include <stdexcept>

#include "frame/console_services.h"
#include "window_platform.h"

int run_in_window(const WindowIdentity& identity, std::string_view program_name, Program program,
                  const Form& form) {
  // Declared outside the try block so that the window outlives it; a runtime_error from the
  // program itself is not caught here.
  std::unique_ptr<WindowPlatform> platform;
  try {
    platform = std::make_unique<WindowPlatform>(identity);
  } catch (const std::runtime_error& e) {
    std::cerr << identity.title << ": " << e.what() << '\n';
    return 1;
  }
  ConsoleServices services(form, *platform);
  return run_program(services, program_name, program);
}
