// Counts how often a window's picture is updated: the drawing requests on it that the X server
// reports through the Damage extension, over a given time from now.
// usage: count_updates WINDOW_ID SECONDS   (prints the count)
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <chrono>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: count_updates WINDOW_ID SECONDS\n";
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  int event_base = 0, error_base = 0;
  if (!display || !XDamageQueryExtension(display, &event_base, &error_base)) {
    std::cerr << "count_updates: no display with the Damage extension\n";
    return 1;
  }
  const Window window = std::stoul(argv[1]);
  const Damage damage = XDamageCreate(display, window, XDamageReportRawRectangles);
  XFlush(display);
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::duration<double>(std::stod(argv[2]));
  long updates = 0;
  for (auto now = Clock::now(); now < end; now = Clock::now()) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      // One request that draws several rectangles reports each; the last says no more follow.
      if (event.type == event_base + XDamageNotify &&
          !reinterpret_cast<const XDamageNotifyEvent&>(event).more) {
        ++updates;
      }
    }
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count();
    poll(&connection, 1, static_cast<int>(left) + 1);
  }
  XDamageDestroy(display, damage);
  XCloseDisplay(display);
  std::cout << updates << '\n';
  return 0;
}
