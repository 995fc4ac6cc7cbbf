#pragma once
#include "frame/console.h"

// The impact-growth program: particles launched from the edge of a box around the cluster fly in
// straight lines until they hit it.
void daskir(Console& console);
