#include "run_in_window.h"

#include <iostream>
#include <memory>
#include <stdexcept>

#include "frame/console_services.h"
#include "platform/window/window_platform.h"

int run_in_window(const Executable& executable, const WindowIdentity& identity) {
  std::unique_ptr<WindowPlatform> platform;
  try {
    platform = std::make_unique<WindowPlatform>(identity);
  } catch (const std::runtime_error& e) {
    std::cerr << identity.title << ": " << e.what() << '\n';
    return 1;
  }
  ConsoleServices services(*executable.form, *platform);
  return run_program(services, executable.program_name, executable.program);
}
