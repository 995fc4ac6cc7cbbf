#pragma once
#include <span>
#include <string_view>

// How a program shows the cluster's particles among the boxes it draws.
enum class Shows {
  // Every box after the seed's grows a cell; a box on a cell already grown adds nothing.
  every_box,
  // A box in the cluster's colour after the seed's is a particle that stuck.
  colour,
  // The walker is drawn at each place; one that sticks is drawn again at the same place in the
  // cluster's colour (a launch is drawn in that colour too, but elsewhere).
  colour_redrawn,
  // The whole cluster is drawn anew every sweep (a sweep starts with the key poll), its members
  // in the cluster's colour in the order they joined, the seed first: a sweep that draws more
  // members than the last has absorbed the new ones.
  sweep_members,
  // Rows of cells grow down the screen from a base row, in the cell size entered at the prompt.
  rows,
};

// What a program draws, from its own constants: the top-left corner of the seed's box (or of
// cell column and row 0 for growth), the cell's width and height in pixels, the cluster's colour
// and, for rows, the far corner of the area they grow over.
struct Look {
  std::string_view program;
  Shows shows;
  float seed_x, seed_y;
  float cell_w, cell_h;
  int colour;
  float limit_x, limit_y;
};

// The looks of the programs that describe theirs (the "looks" of NAME/NAME.json, which the build
// writes into this library): a program without one has no figures.
std::span<const Look> program_looks();
