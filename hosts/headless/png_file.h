#pragma once
#include <string>

#include "platform/screen.h"

// Writes the screen as a 640 x 480 PNG in the VGA palette. Returns false when it cannot.
bool write_png(const Screen& screen, const std::string& path);
