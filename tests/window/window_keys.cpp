// Prints the keys that the real window gives for real key presses: one line for each key that
// the console services' read_key returns, its bytes in decimal ("13" for Enter, "0 59" for F1).
// Runs until its window, titled window_keys, is closed.
#include <cstdio>
#include <iostream>
#include <stdexcept>

#include "frame/console_services.h"
#include "frame/form.h"
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include "platform/win32/win32_platform.h"
using SystemWindow = Win32Platform;
#else
#include "platform/sdl/window_platform.h"
using SystemWindow = WindowPlatform;
#endif

int main() {
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);  // lines end in LF, as on Linux
#endif
  try {
    SystemWindow window({"window_keys", "", {}});
    ConsoleServices console(first_form, window);
    console.open_screen();
    for (;;) {
      const Key key = console.read_key();
      for (std::size_t i = 0; i < key.size(); ++i) {
        std::printf(i == 0 ? "%d" : " %d", static_cast<unsigned char>(key[i]));
      }
      std::printf("\n");
      std::fflush(stdout);
    }
  } catch (const ProgramEnd&) {
    return 0;
  } catch (const std::runtime_error& e) {
    std::cerr << "window_keys: " << e.what() << '\n';
    return 1;
  }
}
