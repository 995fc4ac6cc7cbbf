#pragma once
#include <cstdint>
#include <span>
#include <string>

// A window's icon: `size` x `size` pixels, rows of red, green, blue bytes. Each program's
// executable carries its program's (made from its picture at build time) as `program_icon`.
struct WindowIcon {
  int size = 0;
  std::span<const std::uint8_t> rgb;
};

// How the desktop knows a window: its title, the class that ties it to its menu entry (a task
// bar shows the window under the entry whose StartupWMClass it is) and its icon.
struct WindowIdentity {
  std::string title;
  std::string window_class;  // empty: SDL's own (the executable's name)
  WindowIcon icon;           // none when empty
};
