#pragma once

// Where the 640 x 480 screen lies in a window: always at a whole scale, so that every stroke
// keeps its width.
struct PictureLayout {
  int scale;  // each screen pixel is scale x scale window pixels
  int x, y;   // the picture's top left in the window
  bool operator==(const PictureLayout&) const = default;
};

// The largest whole scale at which the screen fits into width x height; 1 when even that does
// not fit.
int largest_whole_scale(int width, int height);

// The screen in a window of width x height: at the largest whole scale that fits, centred. A
// window smaller than the screen shows it unscaled from its top or left edge, so that what is
// cut off is its right and bottom.
PictureLayout layout_in(int width, int height);

// An area of the desktop, and the borders that a window manager puts around a window (its title
// bar among them), in pixels.
struct Area {
  int x, y, width, height;
  bool operator==(const Area&) const = default;
};
struct Borders {
  int left = 0, right = 0, top = 0, bottom = 0;
  bool operator==(const Borders&) const = default;
};

// The first window in the usable area of the desktop: the screen at the largest whole scale at
// which the window with its borders fits, and the whole, borders included, centred in the area
// (from its top left where even scale 1 does not fit). The area returned is the window's inside.
Area first_window_place(const Area& usable, const Borders& borders);
