// Covers part of the screen with a window of one colour, as another program's window over the
// one under test would, and uncovers it when its standard input ends. It is override-redirect,
// so a window manager neither moves nor frames it. It prints "covered" once the window is
// mapped.
// usage: cover_window X Y WIDTH HEIGHT RRGGBB
#include <X11/Xlib.h>
#include <unistd.h>

#include <iostream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 6) {
    std::cerr << "usage: cover_window X Y WIDTH HEIGHT RRGGBB\n";
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::cerr << "cover_window: cannot open the display\n";
    return 1;
  }
  // The virtual displays of the tests are true colour, 24 bits deep: a pixel is its RGB value.
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  attributes.background_pixel = std::stoul(argv[5], nullptr, 16);
  attributes.event_mask = StructureNotifyMask;
  const Window cover =
      XCreateWindow(display, DefaultRootWindow(display), std::stoi(argv[1]), std::stoi(argv[2]),
                    std::stoul(argv[3]), std::stoul(argv[4]), 0, CopyFromParent, InputOutput,
                    CopyFromParent, CWOverrideRedirect | CWBackPixel | CWEventMask, &attributes);
  XMapRaised(display, cover);
  XEvent event;
  do XNextEvent(display, &event);
  while (event.type != MapNotify);
  XSync(display, False);
  std::cout << "covered" << std::endl;

  char byte;
  while (read(STDIN_FILENO, &byte, 1) > 0) {
  }
  XUnmapWindow(display, cover);
  XDestroyWindow(display, cover);
  XCloseDisplay(display);  // sends them
  return 0;
}
