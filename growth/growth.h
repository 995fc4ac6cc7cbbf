#pragma once
#include "frame/console.h"

// The random-growth program: rows of cells grow down the screen from a random top row, a cell
// being occupied at random when one of the three cells above it is occupied; the user chooses
// the cell size, again and again until 0.
void growth(Console& console);
