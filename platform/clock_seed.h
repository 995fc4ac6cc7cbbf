#pragma once
#include <cstdint>

// The seed of seed_from_clock: the hundredths of a second since local midnight, now.
std::uint32_t hundredths_since_midnight();
