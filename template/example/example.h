#pragma once
#include "frame/console.h"

// The example program: a line of cells grows to the right of a seed cell, one cell a step in a
// random colour, until 40 have grown or a key is pressed; it keeps the picture until one more key.
void example(Console& console);
