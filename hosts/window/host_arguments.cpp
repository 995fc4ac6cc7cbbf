/*
 * Settles from the command line whether the program runs at all. An empty result lets the caller
 * go on to open the window; a status means that the answer has been printed, to stdout for help
 * and version or to stderr for a refusal, and the caller is to exit with it.
 */
#include "host_arguments.h"

#include <iostream>
#include <string>

#include "platform/program_end.h"

std::optional<int> answer_arguments(std::span<char* const> arguments, std::string_view name,
                                    std::string_view line) {
  // Must come first, since arguments[0] is read below.
  if (arguments.empty()) return std::nullopt;
  const std::string usage = "usage: " + std::string(name) + " [--help | --version]";
  const std::string_view argument = arguments[0];
  // The count is part of the test, so "--help" followed by anything else is refused as too many
  // arguments.
  if (arguments.size() == 1 && (argument == "--help" || argument == "-h")) {
    std::cout << usage << '\n'
              << line << ", in a window.\n"
              << "It takes no other arguments and reads no files. Any key ends the title screen;\n"
              << "Alt+Enter or F11 switches the window to full screen and back.\n"
              << "Exit status: 0 ended or the window closed, 1 stopped by a run-time error report\n"
              << "(after its key) or no display to open a window on, 2 bad usage; stopped by\n"
              << "signal N (Ctrl+C is 2, SIGTERM 15), 128 + N.\n";
    return status_ended;
  }
  if (arguments.size() == 1 && argument == "--version") {
    std::cout << name << " (fractals) " << FRACTALS_VERSION << '\n';
    return status_ended;
  }
  std::cerr << name << ": "
            << (arguments.size() == 1 ? "unknown argument \"" + std::string(argument) + "\""
                                      : std::string("too many arguments"))
            << " (" << usage << ")\n";
  return status_usage;
}
