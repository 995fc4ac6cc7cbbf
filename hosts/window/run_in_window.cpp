/*
 * Opens the system's window, then runs the program on console services built over it. Only a
 * std::runtime_error from opening the window becomes status 1 here; one thrown during the run
 * passes to the caller.
 */
#include "run_in_window.h"

#include <iostream>
#include <memory>
#include <stdexcept>

#include "frame/console_services.h"
#ifdef _WIN32
#include "platform/win32/win32_platform.h"
using SystemWindow = Win32Platform;
#else
#include "platform/sdl/window_platform.h"
using SystemWindow = WindowPlatform;
#endif

int run_in_window(const Executable& executable, const WindowIdentity& identity) {
  // Declared outside the try block so that the window outlives the services that use it.
  std::unique_ptr<SystemWindow> platform;
  try {
    platform = std::make_unique<SystemWindow>(identity);
  } catch (const std::runtime_error& e) {
    std::cerr << identity.title << ": " << e.what() << '\n';
    return 1;
  }
  ConsoleServices services(*executable.form, *platform);
  return run_program(services, executable.program_name, executable.program);
}
