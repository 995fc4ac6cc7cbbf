// Closes a window as a window manager does when its close button is clicked: it sends the
// window the WM_DELETE_WINDOW message. (xdotool's windowclose destroys the window and its
// windowkill cuts the program's connection; neither is what a person does.)
// usage: close_window WINDOW_ID
#include <X11/Xlib.h>

#include <iostream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: close_window WINDOW_ID\n";
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::cerr << "close_window: cannot open the display\n";
    return 1;
  }
  XEvent message{};
  message.xclient.type = ClientMessage;
  message.xclient.window = std::stoul(argv[1]);
  message.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  message.xclient.format = 32;
  message.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  message.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, message.xclient.window, False, NoEventMask, &message);
  XCloseDisplay(display);  // sends it
  return 0;
}
