#pragma once
#include "frame/console.h"

// The mass-growth program: a cluster migrates over a grid strewn with 60 particles and absorbs
// those it runs into.
void telvask(Console& console);
