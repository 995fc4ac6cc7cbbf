#pragma once
#include "frame/console.h"

// The example program: a line of cells grows to the right of a seed cell, one cell a step in a
// random colour, until 40 have grown or a key is pressed.
void example(Console& console);
