#pragma once
#include "frame/console.h"

// The quick-growth program: a grid of cells is swept ring by ring outwards from a seed cell, and
// a visited cell that touches the cluster from inside or along its ring grows with probability
// one in four.
void ostrel(Console& console);
