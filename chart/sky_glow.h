// The natural sky's glows behind everything else: the Sun's halo and the
// twilight brightening toward the horizon.
#pragma once

#include <cstdint>

// The Sun's halo radius and its downward shift, in degrees, for a sky
// brightness 0..10000 (the Sun from 18 degrees below the horizon upward).
void SunHaloDegrees(int32_t brightness, int32_t &radius, int32_t &shift);
