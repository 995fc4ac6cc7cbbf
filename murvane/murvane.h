#pragma once
#include "frame/console.h"

// The slow-growth program: one random walker at a time wanders on an 8-pixel lattice until it
// touches the cluster and stays there.
void murvane(Console& console);
