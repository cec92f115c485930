// Delta-T: the difference TT - UT that turns a chart's time into the
// Terrestrial Time the theories take.
#pragma once

#include <array>
#include <cstdint>

// TT - UT in seconds for 2010, 2000, 1990 ... 1600 (decades backwards).
extern const std::array<int32_t, 42> DELTA_T_DECADES;

// TT - UT in whole seconds for a Julian day number. Two parabolas before
// 1600, the decade table to 2010, and a fixed 80 s after 2010.
int32_t DeltaT(int32_t jday);

// Days of TT since J2000.0 for a UT instant. A correction other than 0
// (seconds, the user's own TT - UT) replaces DeltaT.
double DaysSinceJ2000TT(int32_t jday, int32_t jtime, int32_t correction);
