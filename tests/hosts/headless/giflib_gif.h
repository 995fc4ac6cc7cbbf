#pragma once
#include <cstdint>
#include <vector>

// The recording's pictures written by giflib itself, as the runner once wrote them: the bytes
// that the runner's own GIF writer must give for the same pictures and delays.
std::vector<std::uint8_t> giflib_gif(const std::vector<std::vector<std::uint8_t>>& pictures,
                                     const std::vector<int>& delays);
